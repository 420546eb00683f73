/*
 * Writes the best score, stretches the progress line and refits the two balance counters every
 * frame.
 */
#include "menus/UpperBar.h"

#include <algorithm>
#include <string>

#include "engine/LayoutRect.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"

namespace eg {

void UpperBar::ShowBest(int32_t best) {
  if (BestScore) BestScore->text = "Best " + std::to_string(best);
}

void UpperBar::OnFrame() {
  FitToWidth(WhitePoints, whitePointsSize_);
  FitToWidth(DarkPoints, darkPointsSize_);
}

void UpperBar::FitToWidth(UIText* counter, float& fullSize) {
  if (!counter) return;
  // The first size seen is kept, so later fits start from it and not from an already shrunken
  // font.
  if (fullSize <= 0) fullSize = counter->fontSize;
  const LayoutRect* rect = counter->Object().FindBehaviour<LayoutRect>();
  const float width = rect ? rect->extraSize.x : 0;
  const float text = float(counter->text.size()) * kDigitWidth * fullSize;
  // Ten characters at size 40 need 10 * 0.66 * 40 = 264; in a width of 200 the size becomes 40 *
  // 200 / 264, about 30.
  counter->fontSize = width > 0 && text > width ? fullSize * width / text : fullSize;
}

void UpperBar::ShowProgress(float share) {
  if (!progressFill) return;
  progressFill->anchorMin = {0, 0};
  progressFill->anchorMax = {std::clamp(share, 0.0f, 1.0f), 1};
}

}  // namespace eg
