// Endless Gambit: a real-time chess game for a portrait screen.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = eg::CommandLine::Parse(args, error);
  if (!options) {
    std::cerr << "endless-gambit: " << error << "\n" << eg::CommandLine::Usage();
    return 2;
  }
  if (options->help) {
    std::cout << eg::CommandLine::Usage();
    return 0;
  }
  if (!options->headless) {
    std::cerr << "endless-gambit: this build has no window yet; running headless\n";
    options->headless = true;
  }
  eg::HeadlessRunner runner(*options, std::cout, std::cerr);
  return runner.Run();
}
