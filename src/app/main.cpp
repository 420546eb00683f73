// Endless Gambit: a real-time chess game for a portrait screen.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayCheck.h"
#include "app/ScriptCommand.h"
#include "app/SpawnTableCheck.h"
#ifdef EG_HAVE_SDL
#include "app/WindowRunner.h"
#endif
#ifdef EG_HAVE_WEB
#include "app/WebRunner.h"
#endif

int main(int argc, char** argv) {
  // argv[0] is the program name, so the arguments proper start at argv + 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = eg::CommandLine::Parse(args, error);
  if (!options) {
    std::cerr << "endless-gambit: " << error << "\n" << eg::CommandLine::Usage();
    return 2;
  }
  if (options->help) {
    std::cout << eg::CommandLine::Usage() << "\n" << eg::ScriptCommand::Help();
    return 0;
  }
  // The spawn table check and, below it, the headless replay check end the program with their own
  // result, before a page or a window is made.
  if (!options->checkSpawns.empty())
    return eg::SpawnTableCheck::Run(options->checkSpawns, options->culture, std::cout, std::cerr);
  if (options->headless && !options->replay.empty())
    return eg::ReplayCheck::Run(*options, std::cout, std::cerr);
#if defined(EG_HAVE_WEB)
  // The web macro is tested first, so a build with both macros gets the page and not the window.
  if (!options->headless) {
    eg::WebRunner page(*options, std::cout, std::cerr);
    return page.Run();
  }
#elif defined(EG_HAVE_SDL)
  if (!options->headless) {
    eg::WindowRunner window(*options, std::cout, std::cerr);
    return window.Run();
  }
#else
  if (!options->headless) {
    std::cerr << "endless-gambit: built without SDL2, so there is no window; running headless\n";
    // The runner below receives the whole options object, so the flag is set to match what is
    // really about to run.
    options->headless = true;
  }
#endif
  eg::HeadlessRunner runner(*options, std::cout, std::cerr);
  return runner.Run();
}
