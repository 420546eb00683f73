/*
 * Turns one random draw into a disc turn and a prize. Roll shows the wheel, or counts a waiting
 * roll when it is already up. Spin locks the button and starts SpinRoutine, which turns the disc,
 * lets Award pick the prize and then either lights the button for a waiting roll or hides the
 * wheel and raises OnRollEnded. The same draw r sets both the turn and the stop position, so the
 * prize does not depend on the frame rate.
 */
#include "menus/FortuneWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "types/SpriteNames.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"

namespace eg {

void FortuneWheel::OnStart() {
  if (!spinBtn) return;
  Ref<FortuneWheel> self(this);
  spinBtn->onPressed.Add([self] {
    if (self) self->Spin();
  });
}

void FortuneWheel::Roll() {
  if (Object().ActiveFlag()) {
    ++pendingRolls_;  // its spin comes after the prize of the one up now
    return;
  }
  DrawDisc(Score());
  Object().SetActive(true);
  if (spinBtn) spinBtn->interactable = true;
}

void FortuneWheel::Spin() {
  if (spinBtn) spinBtn->interactable = false;
  // A second spin at the same time would fight over the angle and award its own prize.
  if (!isSpinning) StartRoutine(SpinRoutine());
}

int32_t FortuneWheel::Score() const {
  return currentScore ? currentScore() : 0;
}

float FortuneWheel::Angle() const { return spinner ? spinner->LocalRotation() : 0; }

void FortuneWheel::SetAngle(float degrees) {
  if (spinner) spinner->SetLocalRotation(degrees);
}

void FortuneWheel::DrawDisc(int32_t score) {
  if (!spinner) return;
  if (auto* disc = spinner->FindBehaviour<UIImage>()) disc->sprite = sprites::Wheel(fants, BandOf(score));
}

// Game time drives the turn, so a paused game holds the disc still.
Routine FortuneWheel::SpinRoutine() {
  isSpinning = true;
  const int32_t r = forcedDraw_ ? *forcedDraw_ : GetEngine().random.Between(0, 359);
  // A forced draw counts for one spin; the next is random again.
  forcedDraw_.reset();
  const float total = 360.0f + float(r);
  const float t1 = spinningTime;
  float t = 0;
  while (t < t1) {
    // The cosine eases the turn in and out: it starts at 0, reaches half of total at half the time
    // and nears total at the end. With r 90, total is 450, so the halfway angle is 225.
    SetAngle(total * (1 - std::cos(std::numbers::pi_v<float> * t / t1)) / 2);
    t += GetEngine().time.gameDelta;
    co_await NextFrame{};
  }
  // The wheel is still active here, so a Roll made by an OnPrize listener is counted as waiting
  // and picked up after the delay.
  Award(r);
  isSpinning = false;
  co_await WaitRealSeconds{kCloseDelay};
  if (pendingRolls_ > 0) {
    --pendingRolls_;
    // The score may have reached another band since the last spin, so the disc is drawn anew.
    DrawDisc(Score());
    if (spinBtn) spinBtn->interactable = true;
    co_return;
  }
  Object().SetActive(false);
  OnRollEnded.Invoke();
}

void FortuneWheel::Award(int32_t r) {
  Prize prize;
  prize.stop = StopPosition(r);
  // The band comes from the score when the disc stops, not when the spin began.
  prize.band = BandOf(Score());
  if (const Fant* sector = SectorAt(prize.stop)) {
    const auto b = size_t(prize.band);
    // A sector whose lists are too short for the band leaves the kind at None, and OnPrize is not
    // raised.
    if (b < sector->items.size() && b < sector->amounts.size()) {
      prize.kind = sector->items[b];
      prize.amount = sector->amounts[b];
    }
  }
  lastPrize_ = prize;
  if (prize.kind != CollectableType::None) OnPrize.Invoke(prize.kind, prize.amount);
}

int32_t FortuneWheel::StopPosition(int32_t r) {
  // r / 3.6 in whole numbers, so that 2.5 and 7.5 round exactly as halves.
  const int32_t tenfold = 10 * r;
  int32_t p = tenfold / 36;
  const int32_t rest = tenfold % 36;
  // Rounds to nearest, halves to even: r 9 is 2.5 and gives 2, r 27 is 7.5 and gives 8, r 359
  // gives 100.
  if (2 * rest > 36 || (2 * rest == 36 && p % 2 != 0)) ++p;
  return p;
}

int32_t FortuneWheel::BandOf(int32_t score) const {
  // With maxScore 2500 and 5 bands each spans 500: score 1200 is band 2, and 2500 would be 5 but
  // is held at 4. Without bands the result is 0.
  const int32_t bandSize = fantScores > 0 ? maxScore / fantScores : 0;
  const int32_t band = bandSize > 0 ? score / bandSize : 0;
  return std::clamp(band, 0, std::max(0, fantScores - 1));
}

const Fant* FortuneWheel::SectorAt(int32_t stop) const {
  for (const Fant& f : fants)
    if (f.percentage > stop) return &f;
  return nullptr;
}

}  // namespace eg
