// The board's item effects: the animation on a square, the sweeps of
// modifiers and bombs, and the undo of a temporary modifier.
#pragma once
#include <memory>
#include <vector>

#include "board/EffectRun.h"
#include "board/EffectSquare.h"
#include "types/Team.h"
#include "engine/Routine.h"

namespace eg {

class BoardLists;
class ChessPiece;
struct BoardContent;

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

  // The pictures go under the content's effects container, the scene's;
  // yDisplacement is the board's scroll count, read at every sweep.
  ItemEffects(BoardLists& lists, const BoardContent& content, const int32_t& yDisplacement)
      : lists_(lists), content_(content), yDisplacement_(yDisplacement) {}

  // Each use is listed at once and is a routine for the board to run; its
  // pictures stand on the square's world cells as the board has scrolled.
  Routine UseModifier(EffectSquare square, float bonusValue, float modifier, double seconds,
                      Team team, bool isGearModifier, int32_t yDisplacement);
  Routine UseGoldModifier(EffectSquare square, float bonusValue, float modifier, Team team,
                          bool isGearModifier, int32_t yDisplacement);
  Routine UseBomb(EffectSquare square, Team team, int32_t yDisplacement);

  std::vector<const EffectRun*> Running() const;
  // Ends the animations: their tweens complete, their objects go.
  void DestroyAnimations();

 private:
  // Keeps the run listed while its routine holds it.
  std::shared_ptr<EffectRun> Begin(EffectRun run);
  Routine TemporaryModifier(std::shared_ptr<EffectRun> run, double seconds, int32_t yDisplacement);
  Routine LastingModifier(std::shared_ptr<EffectRun> run, int32_t yDisplacement);
  Routine Bomb(std::shared_ptr<EffectRun> run, int32_t yDisplacement);
  void Animate(const EffectRun& run, int32_t yDisplacement);
  void Follow(EffectRun& run) const;
  void SweepModifier(EffectRun& run);
  void ChangePiece(EffectRun& run, ChessPiece& cp);
  void SweepBomb(EffectRun& run);
  void Undo(const EffectRun& run);

  BoardLists& lists_;
  const BoardContent& content_;
  const int32_t& yDisplacement_;
  std::vector<std::weak_ptr<EffectRun>> runs_;
};

}  // namespace eg
