#pragma once
#include <cstdint>

namespace eg {

class Engine;

// One number for where a run stands between two frames: the scene, the
// frame and the clocks, the random numbers' place, the score and the
// currencies, and every piece and item with its cell and place. Two runs
// that went alike give the same number; one that went its own way soon
// differs. Cheap enough to take every few seconds of play, and it changes
// nothing (a dump marks what it has shown).
class ReplayFingerprint {
 public:
  static uint64_t Of(const Engine& engine);
};

}  // namespace eg
