// Where the game scene's two bars sit, for the shape of the screen.
#include "menus/HudLayout.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"

namespace eg {

void HudLayout::OnStart() {
  Apply();
  Ref<HudLayout> self(this);
  resizeToken_ = GetEngine().onScreenResized.Add([self] {
    if (self) self->Apply();
  });
}

void HudLayout::OnDestroyed() { GetEngine().onScreenResized.Remove(resizeToken_); }

bool HudLayout::Landscape() const {
  const Screen& screen = GetEngine().screen;
  return screen.width > screen.height;
}

float HudLayout::BottomCover() const {
  if (Landscape() || !topBar) return 0;
  return (kItemBarLift + kItemBarHeight + kBoardGap) * topBar->ScaleFactor();
}

float HudLayout::TopCover() const {
  if (Landscape() || !topBar) return 0;
  return kTopBarHeight * topBar->ScaleFactor();
}

float HudLayout::SideWidth() const {
  const Screen& screen = GetEngine().screen;
  const Camera* camera = GetScene().MainCamera();
  const float cell = camera && camera->viewSize > 0 ? float(screen.height) / (2 * camera->viewSize) : 0;
  const float scale = topBar ? topBar->ScaleFactor() : 1;
  return std::max(0.0f, (float(screen.width) - kBoardColumns * cell) / 2 / scale);
}

HudLayout::Insets HudLayout::SafeInsets() const {
  const Screen::Insets& px = GetEngine().screen.safeArea;
  const float scale = topBar ? topBar->ScaleFactor() : 1;
  return {float(px.top) / scale, float(px.right) / scale, float(px.bottom) / scale, float(px.left) / scale};
}

void HudLayout::Apply() {
  const bool wide = Landscape();
  const Insets safe = SafeInsets();
  for (const Entry& e : entries)
    if (e.rect) e.rect->Place(wide ? e.landscape : e.portrait);
  if (wide) {
    // Each bar by the board's edge, no wider than it needs: on a wide
    // window the rest of the side stays empty rather than the bar.
    const float side = SideWidth();
    const float room = std::max(0.0f, side - 2 * kMargin - std::max(safe.left, safe.right));
    const float columnWidth = std::min(room, kTopColumnMaxWidth);
    const float barWidth = std::min(room, kItemBarMaxWidth);
    const LayoutPlace column{{0, 1}, {0, 1}, {side - kMargin - columnWidth, -kMargin - safe.top},
                             {columnWidth, kTopColumnHeight}, {0, 1}};
    for (LayoutRect* bar : {topBar, topBarFront})
      if (bar) bar->Place(column);
    if (topBarInset) topBarInset->Place({{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0}});
    if (itemBar)
      itemBar->Place({{1, 0}, {1, 0}, {-(side - kMargin - barWidth), kMargin + safe.bottom},
                      {barWidth, kItemBarHeight}, {1, 0}});
    return;
  }
  const LayoutPlace along{{0, 1}, {1, 1}, {(safe.left - safe.right) / 2, -safe.top},
                          {-(safe.left + safe.right), kTopBarHeight}, {0.5f, 1}};
  for (LayoutRect* bar : {topBar, topBarFront})
    if (bar) bar->Place(along);
  // Up to the screen's edge, across its whole width.
  if (topBarInset)
    topBarInset->Place({{0, 1}, {1, 1}, {(safe.right - safe.left) / 2, 0},
                        {safe.left + safe.right, safe.top}, {0.5f, 0}});
  // On the lower edge: the camera sets the board on it (BottomCover), so
  // that no band lies between them and no row of the board is under it.
  if (itemBar) itemBar->Place({{0, 0}, {1, 0}, {0, kItemBarLift}, {-kMargin, kItemBarHeight}, {0.5f, 0}});
}

}  // namespace eg
