#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eg {

class Log;
class PersistentData;

// How advertising is set up where the game runs: the key the ad network
// issued for this game, the runs a new player finishes before the first
// interstitial, and the fill and timings of the house provider.
// They are configuration, never code: "ads.txt" in the data folder holds
// one "name value" line each, and the command line gives the same names as
// options ("--appkey KEY"), which win.
struct AdSettings {
  static constexpr const char* kFileName = "ads.txt";
  static constexpr size_t kAppKeyLength = 9;
  static constexpr double kMostSeconds = 600;
  static constexpr int32_t kMostGraceRuns = 1000;
  // The settings' names, in "ads.txt" and, after "--", on the command line.
  static constexpr char kAppKey[] = "appkey";
  static constexpr char kFill[] = "ad-fill";
  static constexpr char kLoadSeconds[] = "ad-load-seconds";
  static constexpr char kCloseSeconds[] = "ad-close-seconds";
  static constexpr char kRewardSeconds[] = "ad-reward-seconds";
  static constexpr char kGraceRuns[] = "ad-grace-runs";

  enum class Fill { Ready, Failing };

  std::string appKey;        // empty while none is configured
  int32_t graceRuns = 2;     // no interstitial until the player has finished this many runs
  Fill fill = Fill::Ready;   // Failing: every load and show fails, so no house ad is seen
  double loadSeconds = 2;    // from asking for an interstitial to its being ready
  double closeSeconds = 5;   // an interstitial's countdown before it can be closed
  double rewardSeconds = 6;  // a rewarded ad's countdown to its reward

  // Takes one setting in; the reason when the name or the value is unusable.
  std::optional<std::string> Set(std::string_view name, std::string_view value);
  // The settings of the data folder's file over the defaults; a bad line is
  // logged, naming the file and the line, and left out.
  static AdSettings Read(const PersistentData& files, Log& log);
  // Nine hexadecimal digits, either case.
  static bool IsAppKey(std::string_view text);
};

}  // namespace eg
