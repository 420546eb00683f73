#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "engine/ReplayData.h"

namespace eg {

class ReplayGame;

// Any moment of a replay, on demand. An engine cannot be copied (its
// routines are coroutines), so a moment is reached by playing the replay
// from its start, headless and undrawn, as fast as the game runs; the
// games left behind by earlier seeks are kept (a few of them), and a seek
// goes on from the latest one at or before the moment it wants. Forward,
// it only plays on.
class ReplaySeeker {
 public:
  static constexpr size_t kKeptGames = 4;

  explicit ReplaySeeker(std::shared_ptr<const Replay> replay);
  ~ReplaySeeker();

  // The game at the moment last sought (the start, at first).
  ReplayGame& Current() { return *current_; }
  // Plays the current game on to `frame`, or takes the kept game latest
  // at or before it (a new one from the start if none) and plays that on.
  void SeekTo(uint64_t frame);
  size_t KeptGames() const { return kept_.size(); }

 private:
  std::shared_ptr<const Replay> replay_;
  std::unique_ptr<ReplayGame> current_;
  std::vector<std::unique_ptr<ReplayGame>> kept_;
};

}  // namespace eg
