// The card that sums up a lost run.
#include "menus/RunSummary.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/UIGraphic.h"

namespace eg {

namespace {
constexpr const char* kScoreKey = "RunSummary.score";
constexpr const char* kBestKey = "RunSummary.best";
constexpr const char* kCheckpointKey = "RunSummary.checkpoint";
constexpr const char* kNewBestKey = "RunSummary.newBest";
constexpr const char* kMillisecondsKey = "RunSummary.milliseconds";
constexpr const char* kHeldKey = "RunSummary.held";
constexpr const char* kShareCaption = "Share";
}  // namespace

// The menu scene shows what the game scene left for it.
void RunSummary::OnStart() {
  SceneHandOver& handOver = GetEngine().handOver;
  const auto milliseconds = handOver.Take(kMillisecondsKey);
  Numbers n;
  n.score = handOver.Take(kScoreKey).value_or(0);
  n.best = handOver.Take(kBestKey).value_or(0);
  n.checkpoint = handOver.Take(kCheckpointKey).value_or(0);
  n.newBest = handOver.Take(kNewBestKey).value_or(0) != 0;
  const bool held = handOver.Take(kHeldKey).value_or(0) != 0;
  if (milliseconds && *milliseconds > 0) Show(n, float(*milliseconds) / 1000);
  held_ = held && Shown();
}

void RunSummary::OnFrame() {
  if (!Shown() || held_) return;
  secondsLeft_ -= GetEngine().time.realDelta;
  if (secondsLeft_ <= 0) Hide();
}

void RunSummary::Show(const Numbers& numbers, float seconds) {
  numbers_ = numbers;
  secondsLeft_ = seconds;
  held_ = false;
  Write();
  if (card) card->SetActive(true);
}

void RunSummary::Dismiss() {
  if (!Shown()) return;
  Hide();
  OnDismissed.Invoke();
}

void RunSummary::Share() {
  if (!Shown()) return;
  held_ = true;
  const ShareWay way = GetEngine().device.Share(ShareText(numbers_, GetEngine().Config().seed));
  if (!shareCaption) return;
  switch (way) {
    case ShareWay::Sheet:
      shareCaption->text = "Shared";
      break;
    case ShareWay::Clipboard:
      shareCaption->text = "Copied";
      break;
    case ShareWay::None:
      shareCaption->text = "Cannot share here";
      break;
  }
}

std::string RunSummary::ShareText(const Numbers& numbers, uint64_t seed) {
  return "I scored " + std::to_string(numbers.score) + " in Endless Gambit (best " +
         std::to_string(numbers.best) + ", seed " + std::to_string(seed) + ").";
}

bool RunSummary::Shown() const { return card && card->ActiveFlag(); }

void RunSummary::HandOver(SceneHandOver& handOver) const {
  if (!Shown()) return;
  handOver.Put(kScoreKey, numbers_.score);
  handOver.Put(kBestKey, numbers_.best);
  handOver.Put(kCheckpointKey, numbers_.checkpoint);
  handOver.Put(kNewBestKey, numbers_.newBest ? 1 : 0);
  handOver.Put(kMillisecondsKey, std::max(1, int32_t(secondsLeft_ * 1000)));
  if (held_) handOver.Put(kHeldKey, 1);
}

void RunSummary::Hide() {
  secondsLeft_ = 0;
  held_ = false;
  if (card) card->SetActive(false);
}

void RunSummary::Write() {
  if (shareCaption) shareCaption->text = kShareCaption;
  if (scoreText) scoreText->text = std::to_string(numbers_.score);
  if (bestText)
    bestText->text = (numbers_.newBest ? "New best: " : "Best: ") + std::to_string(numbers_.best);
  if (checkpointText)
    checkpointText->text = numbers_.checkpoint > 0
                               ? "The next run starts at " + std::to_string(numbers_.checkpoint)
                               : "The next run starts from 0";
}

}  // namespace eg
