// The board's item effects: the animation on a square, the sweeps of
// modifiers and bombs, and the undo of a temporary modifier.
#pragma once
#include <memory>
#include <vector>

#include "board/EffectRun.h"
#include "engine/Routine.h"

namespace eg {

class ChessPiece;
class Map;

// Runs the effects that items have on a square of the board. Each use is a
// routine of the board that waits in real time, so an effect goes on while
// the game is paused or a panel is open; several may run at once, each
// changing and undoing only its own pieces.
class ItemEffects {
 public:
  static constexpr int32_t kSweeps = 16;
  static constexpr double kSweepGap = 0.05;  // real seconds between sweeps
  static constexpr float kLowest = 0.1f;
  static constexpr float kHighest = 5;
  static constexpr float kEffectDepth = -2.5f;  // just in front of the pieces
  static constexpr float kGrowSeconds = 1;
  static constexpr float kStartScale = 0.01f;
  // A modifier below this warms; at or above it freezes.
  static constexpr float kWarmBelow = 1;

  explicit ItemEffects(Map& map) : map_(map) {}

  Routine TemporaryModifier(std::shared_ptr<EffectRun> run, double seconds);
  Routine LastingModifier(std::shared_ptr<EffectRun> run);
  Routine Bomb(std::shared_ptr<EffectRun> run);

  // Keeps the run listed while its routine holds it.
  std::shared_ptr<EffectRun> Begin(EffectRun run);
  std::vector<const EffectRun*> Running() const;
  // Ends the animations: their tweens complete, their objects go.
  void DestroyAnimations();

 private:
  void Animate(const EffectRun& run);
  void SweepModifier(EffectRun& run);
  void ChangePiece(EffectRun& run, ChessPiece& cp);
  void SweepBomb(EffectRun& run);
  void Undo(const EffectRun& run);

  Map& map_;
  std::vector<std::weak_ptr<EffectRun>> runs_;
};

}  // namespace eg
