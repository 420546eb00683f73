/*
 * Makes at most one part per call; next_ stays on a panel until it is full or gone.
 */
#include "menus/LazyPanelFiller.h"

#include "menus/LazyPanel.h"

namespace eg {

void LazyPanelFiller::OnFrame() {
  if (framesSeen_ < kQuietFrames) {
    ++framesSeen_;
    return;
  }
  for (; next_ < panels.size(); ++next_)
    if (LazyPanel* panel = panels[next_].Get(); panel && panel->FillPart()) return;
}

}  // namespace eg
