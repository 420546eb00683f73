#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/ReplayData.h"

namespace eg {
struct ReplayCoding;
}

namespace eg {

// Reads a replay written by ReplayEncoder, trusting nothing of it: every
// size and count has a bound, and a chunk is taken whole or not at all.
// A file that is no replay, or whose header is damaged, reads as nothing,
// with why; a damaged or cut chunk ends the replay there, and says so.
class ReplayReader {
 public:
  // The largest replay file read.
  static constexpr size_t kMostFileBytes = 16 << 20;
  static constexpr size_t kMostHeaderEntries = 4096;
  static constexpr size_t kMostTextBytes = 4 << 20;
  static constexpr uint64_t kMostAllTextBytes = 64 << 20;  // of all the events
  static constexpr uint64_t kMostSteps = 16'000'000;
  static constexpr uint64_t kMostEvents = 4'000'000;
  // Script lines run between frames: a scripted session has a few hundred,
  // a player's none, and each may build a scene.
  static constexpr uint64_t kMostPokes = 20'000;
  static constexpr size_t kMostRuns = 100'000;
  static constexpr int kMostScreenSide = 1 << 16;
  static constexpr int kMostInset = 100000;
  static constexpr uint32_t kMostTicksPerSecond = 10'000'000;
  // A step costs at least two decisions of a hundredth of a bit each.
  static constexpr uint64_t kMostStepsAByte = 512;

  // steps false: the header, the runs, the count of frames and whether it
  // was closed, without the steps themselves (a list of replays).
  static std::optional<Replay> Read(std::string_view bytes, std::string& why, bool steps = true);
  // The header alone, for a list of replays.
  static std::optional<ReplayHeader> ReadHeader(std::string_view bytes, std::string& why,
                                                size_t* end = nullptr);

 private:
  static bool HeaderEntry(ReplayHeader& h, const std::string& key, const std::string& value,
                          std::string& why);
  // A chunk of steps of this version, going on from what the chunks before it taught.
  static bool Steps(std::string_view payload, uint32_t ticksPerSecond, ReplayCoding& coding, Replay& into,
                    std::string& why);
  static bool StepsOfVersion1(std::string_view payload, uint32_t ticksPerSecond, Replay& into,
                              std::string& why);
  static bool Run(std::string_view payload, Replay& into, std::string& why);
};

}  // namespace eg
