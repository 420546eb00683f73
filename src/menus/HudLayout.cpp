// Where the game scene's two bars sit, for the shape of the screen.
#include "menus/HudLayout.h"

#include <algorithm>

#include "board/Map.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/LayoutRect.h"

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

float HudLayout::SideWidth() const {
  const Screen& screen = GetEngine().screen;
  const Camera* camera = GetScene().MainCamera();
  const float cell = camera && camera->viewSize > 0 ? float(screen.height) / (2 * camera->viewSize) : 0;
  const float scale = topBar ? topBar->ScaleFactor() : 1;
  return std::max(0.0f, (float(screen.width) - kBoardColumns * cell) / 2 / scale);
}

// Between two camera steps the board's lower edge keeps its place on the
// screen: each step climbs as many rows as the board then scrolls.
float HudLayout::BandUnderBoard() const {
  const Camera* camera = GetScene().MainCamera();
  const Map* map = GetScene().FindFirst<Map>(true);
  if (!camera || !map || !itemBar || camera->viewSize <= 0) return 0;
  const float viewBottom = camera->Object().Position().y - camera->viewSize;
  const float rows = float(map->YDisplacement()) + kBoardBottom - viewBottom;
  const float cell = float(GetEngine().screen.height) / (2 * camera->viewSize);
  return std::max(0.0f, rows * cell / itemBar->ScaleFactor());
}

void HudLayout::Apply() {
  const bool wide = Landscape();
  for (const Entry& e : entries)
    if (e.rect) e.rect->Place(wide ? e.landscape : e.portrait);
  if (wide) {
    const float width = std::max(0.0f, SideWidth() - 2 * kMargin);
    const LayoutPlace column{{0, 1}, {0, 1}, {kMargin, -kMargin}, {width, kTopColumnHeight}, {0, 1}};
    for (LayoutRect* bar : {topBar, topBarFront})
      if (bar) bar->Place(column);
    if (itemBar) itemBar->Place({{1, 0}, {1, 0}, {-kMargin, kMargin}, {width, kItemBarHeight}, {1, 0}});
    return;
  }
  const LayoutPlace along{{0, 1}, {1, 1}, {0, 0}, {0, kTopBarHeight}, {0.5f, 1}};
  for (LayoutRect* bar : {topBar, topBarFront})
    if (bar) bar->Place(along);
  // The item bar in the middle of the band under the board, or on the
  // lower edge when the band is too low for it.
  const float lift = std::max(12.0f, (BandUnderBoard() - kItemBarHeight) / 2);
  if (itemBar) itemBar->Place({{0, 0}, {1, 0}, {0, lift}, {-kMargin, kItemBarHeight}, {0.5f, 0}});
}

}  // namespace eg
