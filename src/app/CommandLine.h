#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eg {

// What the command line asks for.
struct CommandLine {
  bool headless = false;
  bool help = false;
  bool autoplay = false;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;  // empty: the platform's per-user data folder
  int screenWidth = 1080;
  int screenHeight = 2340;
  bool screenGiven = false;
  double step = 1.0 / 60;
  std::optional<long> frames;
  std::optional<double> seconds;
  // The frames that --frames or --seconds ask for after the script; 0 if neither.
  long FramesToRun() const;
  std::string script;
  std::string screenshot;
  int windowWidth = 0;
  int windowHeight = 0;
  std::string fontPath;  // a DejaVu font file or folder; empty searches the system
  std::string culture = "en-US";
  bool verbose = false;

  // Parses the arguments after the program name; on a bad one, nothing and
  // the reason in error.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
};

}  // namespace eg
