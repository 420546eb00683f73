// The prize wheel of the game scene.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "types/CollectableType.h"
#include "types/Fant.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace eg {

class SceneObject;
class UIButton;
class UIImage;

// The prize wheel: shown by Roll, one press of its button spins the disc
// for spinningTime seconds of game time on a sine curve, and where it stops
// picks a sector, whose prize for the score's band goes to the player. The
// opponent stands still while it is up; OnRollEnded lets it go on. A Roll
// that comes while the wheel is up (bought under it, or won on it) waits:
// after each prize the wheel stays up for the next one, its button lit
// again, and closes after the last.
class FortuneWheel : public Behaviour {
 public:
  static constexpr double kCloseDelay = 0.3;  // real seconds from the prize to hiding

  // The last spin's outcome, for the dump and tests.
  struct Prize {
    int32_t stop = 0;  // the stop position, 0 … 100
    int32_t band = 0;
    CollectableType kind = CollectableType::None;  // None: no sector qualified
    int32_t amount = 0;
  };

  UIButton* spinBtn = nullptr;
  bool isSpinning = false;
  float spinningTime = 3.5f;
  SceneObject* spinner = nullptr;
  std::vector<Fant> fants;
  int32_t fantScores = 0;
  int32_t maxScore = 2500;
  // The run's score, which picks the band at each roll and prize; none: 0.
  std::function<int32_t()> currentScore;

  // The prize, for the game to hand on at no price; the end of a roll.
  Event<CollectableType, int32_t> OnPrize;
  Event<> OnRollEnded;

  void OnStart() override;
  void Roll();
  // Rolls that came while the wheel was up and are still to be spun.
  int32_t PendingRolls() const { return pendingRolls_; }

  // The band of the prize table for a score: bands of maxScore / fantScores
  // points; a score at or past maxScore takes the last band.
  int32_t BandOf(int32_t score) const;
  // The stop position of a turn of 360 + r degrees, a half going to the even side.
  static int32_t StopPosition(int32_t r);
  // The sector at a stop position, or nullptr when none qualifies.
  const Fant* SectorAt(int32_t stop) const;
  // The next spin turns 360 + r degrees instead of a drawn r (for tests).
  void ForceNextDraw(int32_t r) { forcedDraw_ = r; }
  float Angle() const;
  const std::optional<Prize>& LastPrize() const { return lastPrize_; }
  // Shows the sectors and prizes of the band the score is in.
  void DrawDisc(int32_t score);

 private:
  void Spin();
  Routine SpinRoutine();
  void SetAngle(float degrees);
  void Award(int32_t r);
  int32_t Score() const;

  std::optional<int32_t> forcedDraw_;
  int32_t pendingRolls_ = 0;
  std::optional<Prize> lastPrize_;
};

}  // namespace eg
