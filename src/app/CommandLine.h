#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eg {

// What the command line asks for.
struct CommandLine {
  bool headless = false;
  uint64_t seed = 0;
  std::string dataDir;
  int screenWidth = 1080;
  int screenHeight = 2340;
  double step = 1.0 / 60;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string script;
  std::string culture = "en-US";
  bool help = false;

  // Parses argv; on a bad argument returns nothing and sets error.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
};

}  // namespace eg
