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
  if (milliseconds && *milliseconds > 0) Show(n, float(*milliseconds) / 1000);
}

void RunSummary::OnFrame() {
  if (!Shown()) return;
  secondsLeft_ -= GetEngine().time.realDelta;
  if (secondsLeft_ <= 0) Hide();
}

void RunSummary::Show(const Numbers& numbers, float seconds) {
  numbers_ = numbers;
  secondsLeft_ = seconds;
  Write();
  if (card) card->SetActive(true);
}

void RunSummary::Dismiss() {
  if (!Shown()) return;
  Hide();
  OnDismissed.Invoke();
}

bool RunSummary::Shown() const { return card && card->ActiveFlag(); }

void RunSummary::HandOver(SceneHandOver& handOver) const {
  if (!Shown()) return;
  handOver.Put(kScoreKey, numbers_.score);
  handOver.Put(kBestKey, numbers_.best);
  handOver.Put(kCheckpointKey, numbers_.checkpoint);
  handOver.Put(kNewBestKey, numbers_.newBest ? 1 : 0);
  handOver.Put(kMillisecondsKey, std::max(1, int32_t(secondsLeft_ * 1000)));
}

void RunSummary::Hide() {
  secondsLeft_ = 0;
  if (card) card->SetActive(false);
}

void RunSummary::Write() {
  if (scoreText) scoreText->text = std::to_string(numbers_.score);
  if (bestText)
    bestText->text = (numbers_.newBest ? "New best: " : "Best: ") + std::to_string(numbers_.best);
  if (checkpointText)
    checkpointText->text = numbers_.checkpoint > 0
                               ? "The next run starts at " + std::to_string(numbers_.checkpoint)
                               : "The next run starts from 0";
}

}  // namespace eg
