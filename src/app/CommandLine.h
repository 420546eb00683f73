#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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
  // The whole frames of step that cover seconds, or nothing beyond kMaxFrames
  // (or for a number that is no time at all), so no conversion overflows.
  static std::optional<long> FramesFor(double seconds, double step);
  static constexpr long kMaxFrames = 1'000'000'000;
  static constexpr double kMinStep = 1e-4;
  std::string script;
  std::string screenshot;
  int windowWidth = 0;
  int windowHeight = 0;
  std::string fontPath;  // a DejaVu font file or folder; empty searches the system
  std::string culture = "en-US";
  bool verbose = false;
  bool stats = false;  // print the frame, start-up and memory figures at exit
  std::string checkSpawns;  // a spawn table to check instead of running the game
  std::string record;       // with --autoplay: the file for the run's record
  std::string replay;       // a replay to watch, or with --headless to play again
  bool verify = false;      // with --headless --replay: check that it reproduces
  int replayRun = 0;        // with --replay: the run to start at, from 1; 0 the start
  // Advertising settings ("appkey", "ad-fill", ...) with their values, in
  // the order given; they win over the data folder's "ads.txt".
  std::vector<std::pair<std::string, std::string>> adSettings;

  // One row of the options table, which drives both the parsing and --help.
  struct Option {
    std::string_view name;   // "--seed"
    std::string_view alias;  // another spelling ("-h"), or empty
    std::string_view value;  // the value's placeholder ("N"); empty for a switch
    std::string_view help;
    // Takes the value in; the reason when it is unusable.
    std::optional<std::string> (*apply)(CommandLine& line, const std::string& value);

    // "--seed N", as --help and docs/headless.md show it.
    std::string Usage() const;
  };
  static std::span<const Option> Options();

  // Parses the arguments after the program name; on a bad one, nothing and
  // the reason in error.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
  // One line of --help: the usage, then its help in a column of its own.
  static std::string HelpLine(std::string_view usage, std::string_view help);
};

}  // namespace eg
