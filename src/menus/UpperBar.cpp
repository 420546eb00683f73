#include "menus/UpperBar.h"

#include <algorithm>
#include <string>

#include "engine/LayoutRect.h"
#include "engine/UIGraphic.h"

namespace eg {

void UpperBar::ShowBest(int32_t best) {
  if (BestScore) BestScore->text = "Best " + std::to_string(best);
}

void UpperBar::ShowProgress(float share) {
  if (!progressFill) return;
  progressFill->anchorMin = {0, 0};
  progressFill->anchorMax = {std::clamp(share, 0.0f, 1.0f), 1};
}

}  // namespace eg
