// The card that sums up a lost run.
#include "menus/RunSummary.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "types/SpriteNames.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/UIGraphic.h"

namespace eg {

namespace {
// HandOver puts values under these keys and OnStart takes them in the next scene, so both must use
// the same ones.
constexpr const char* kScoreKey = "RunSummary.score";
constexpr const char* kBestKey = "RunSummary.best";
constexpr const char* kCheckpointKey = "RunSummary.checkpoint";
constexpr const char* kNewBestKey = "RunSummary.newBest";
constexpr const char* kMillisecondsKey = "RunSummary.milliseconds";
constexpr const char* kHeldKey = "RunSummary.held";
constexpr const char* kShareCaption = "Share";
constexpr const char* kTakenByKey = "RunSummary.takenBy";
constexpr float kClearance = 0.8f;  // cells kept between the panel and the capturer
constexpr float kMarkSize = 1.35f;   // the ring round the capturer, in cells
}  // namespace

// Codes outside the range give an empty text, among them the -1 that OnStart uses when no capturer
// was handed over.
std::string RunSummary::CauseText(int32_t code) {
  if (code < 0 || code >= kPieceCodeCount) return "";
  const std::string kind = sprites::PieceKindName(PieceType(code));
  const bool vowel = kind.find_first_of("aeiou") == 0;
  return std::string("Taken by ") + (vowel ? "an " : "a ") + kind;
}

// The menu scene shows what the game scene left for it.
void RunSummary::OnStart() {
  SceneHandOver& handOver = GetEngine().handOver;
  // The time left is also the sign that a card was handed over: when it is missing or not above 0,
  // nothing is shown.
  const auto milliseconds = handOver.Take(kMillisecondsKey);
  Numbers n;
  n.score = handOver.Take(kScoreKey).value_or(0);
  n.best = handOver.Take(kBestKey).value_or(0);
  n.checkpoint = handOver.Take(kCheckpointKey).value_or(0);
  n.newBest = handOver.Take(kNewBestKey).value_or(0) != 0;
  const bool held = handOver.Take(kHeldKey).value_or(0) != 0;
  // Set before Show, which writes the cause text from it.
  capturer_.code = handOver.Take(kTakenByKey).value_or(-1);
  if (milliseconds && *milliseconds > 0) Show(n, float(*milliseconds) / 1000);
  // Comes after Show because Show clears the hold.
  held_ = held && Shown();
}

void RunSummary::OnFrame() {
  // A held card does not count down; it stays until something hides it.
  if (!Shown() || held_) return;
  secondsLeft_ -= GetEngine().time.realDelta;
  // Running out of time hides the card without raising OnDismissed, which only Dismiss does.
  if (secondsLeft_ <= 0) Hide();
}

// Expects capturer_ to be set already, since both the cause text and the mark are made from it.
void RunSummary::Show(const Numbers& numbers, float seconds) {
  numbers_ = numbers;
  secondsLeft_ = seconds;
  held_ = false;
  Write();
  if (card) card->SetActive(true);
  ShowCapturer();
}

// Over the board, the capturer's own picture stands above the shade with a
// ring round it; the menu has no board to point into.
void RunSummary::ShowCapturer() {
  const bool onBoard = !capturer_.sprite.empty() && capturer_.size > 0;
  if (capturerMark) capturerMark->SetActive(onBoard);
  if (!onBoard || !capturerMark) return;
  if (auto* rect = capturerMark->FindBehaviour<LayoutRect>()) {
    const float scale = rect->ScaleFactor();
    // Turns pixels into canvas units: a cell of 80 pixels at scale 2 gives 80 * 1.35 / 2 = 54. A
    // scale of 0 is replaced by 1 to avoid dividing by it.
    const float side = capturer_.size * kMarkSize / (scale > 0 ? scale : 1);
    rect->extraSize = {side, side};
    rect->SetScreenPosition(capturer_.screen);
  }
  if (capturerPicture) capturerPicture->sprite = capturer_.sprite;
  KeepPanelClear();
}

// The panel stays centred unless it would hide the capturer: then it goes
// above or below it, where the screen has room, or else beside it.
void RunSummary::KeepPanelClear() {
  if (!panel) return;
  // Back to the centre before measuring, so a shift from an earlier show does not count in the
  // box.
  panel->offset = {0, 0};
  const Rect box = panel->ScreenRect();
  const float keep = capturer_.size * kClearance;
  const Vec2 c = capturer_.screen;
  // Tests the capturer's centre against the box widened by keep on each side: with keep 80 and a
  // box from 200 to 800, a centre at 850 still counts as covered.
  const bool covers = c.x > box.x - keep && c.x < box.x + box.width + keep &&
                      c.y > box.y - keep && c.y < box.y + box.height + keep;
  if (!covers) return;
  const LayoutRect* whole = card ? card->FindBehaviour<LayoutRect>() : nullptr;
  if (!whole) return;
  const Rect screen = whole->ScreenRect();
  const float scale = panel->ScaleFactor() > 0 ? panel->ScaleFactor() : 1;
  // Each way out in pixels, the shortest that keeps the panel on the screen wins.
  const Vec2 ways[] = {{0, c.y + keep - box.y},
                       {0, c.y - keep - (box.y + box.height)},
                       {c.x + keep - box.x, 0},
                       {c.x - keep - (box.x + box.width), 0}};
  // With the box from y 400 to 1000, the capturer at 500 and keep 80, the vertical ways are 500 +
  // 80 - 400 = 180 and 500 - 80 - 1000 = -580, so 180 wins if it fits and no sideways move is
  // shorter.
  const Vec2* best = nullptr;
  for (const Vec2& w : ways) {
    const Rect moved{box.x + w.x, box.y + w.y, box.width, box.height};
    const bool fits = moved.x >= screen.x && moved.y >= screen.y &&
                      moved.x + moved.width <= screen.x + screen.width &&
                      moved.y + moved.height <= screen.y + screen.height;
    // One part of each way is 0, so the sum is its length. On a tie the earlier way stays, which
    // puts vertical moves before sideways ones.
    if (fits && (!best || std::fabs(w.x) + std::fabs(w.y) < std::fabs(best->x) + std::fabs(best->y)))
      best = &w;
  }
  // The ways are in pixels and the offset in canvas units. If none fits, the panel stays centred.
  if (best) panel->offset = {best->x / scale, best->y / scale};
}

void RunSummary::Dismiss() {
  if (!Shown()) return;
  Hide();
  OnDismissed.Invoke();
}

void RunSummary::Share() {
  if (!Shown()) return;
  // Held whatever the outcome, so the caption below can be read without the card timing out.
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

// The card's own active flag is the only record of being shown; without a card the answer is
// false.
bool RunSummary::Shown() const { return card && card->ActiveFlag(); }

// Leaves nothing when the card is hidden, so the next scene's OnStart finds no time and shows
// none. Only the capturer's code goes along, not its picture or place.
void RunSummary::HandOver(SceneHandOver& handOver) const {
  if (!Shown()) return;
  handOver.Put(kScoreKey, numbers_.score);
  handOver.Put(kBestKey, numbers_.best);
  handOver.Put(kCheckpointKey, numbers_.checkpoint);
  handOver.Put(kNewBestKey, numbers_.newBest ? 1 : 0);
  handOver.Put(kTakenByKey, capturer_.code);
  // At least 1, because OnStart takes 0 as no card: 0.0004 seconds would be cut to 0 milliseconds,
  // while 2.5 seconds goes over as 2500.
  handOver.Put(kMillisecondsKey, std::max(1, int32_t(secondsLeft_ * 1000)));
  if (held_) handOver.Put(kHeldKey, 1);
}

void RunSummary::Hide() {
  secondsLeft_ = 0;
  held_ = false;
  if (card) card->SetActive(false);
}

void RunSummary::Write() {
  // Puts back the caption that Share may have replaced during an earlier show.
  if (shareCaption) shareCaption->text = kShareCaption;
  if (causeText) causeText->text = CauseText(capturer_.code);
  if (scoreText) scoreText->text = std::to_string(numbers_.score);
  if (bestText)
    bestText->text = (numbers_.newBest ? "New best: " : "Best: ") + std::to_string(numbers_.best);
  if (checkpointText)
    checkpointText->text = numbers_.checkpoint > 0
                               ? "The next run starts at " + std::to_string(numbers_.checkpoint)
                               : "The next run starts from 0";
}

}  // namespace eg
