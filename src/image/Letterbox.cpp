/*
 * Fits the game area into the drawable by trimming whichever side breaks the aspect limits, and
 * turns drawable pixels into game points.
 */
#include "image/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace eg {

PixelRect Letterbox::GameArea(int drawableWidth, int drawableHeight) {
  if (drawableWidth <= 0 || drawableHeight <= 0) return {0, 0, std::max(drawableWidth, 0), std::max(drawableHeight, 0)};
  const float aspect = float(drawableWidth) / float(drawableHeight);
  // Shapes between 3:4 and 4:3 count as tall and lose width: 1000 x 1000 gives an area of 750 x
  // 1000 at x = 125.
  const bool wide = aspect >= kMinWideAspect;
  const float widest = wide ? kMaxWideAspect : kMaxAspect;
  const float tallest = wide ? kMinWideAspect : kMinAspect;
  PixelRect r{0, 0, drawableWidth, drawableHeight};
  if (aspect > widest) {
    r.w = std::min(drawableWidth, int(std::lround(float(drawableHeight) * widest)));
  } else if (aspect < tallest) {
    r.h = std::min(drawableHeight, int(std::lround(float(drawableWidth) / tallest)));
  }
  r.x = (drawableWidth - r.w) / 2;
  r.y = (drawableHeight - r.h) / 2;
  return r;
}

Vec3 Letterbox::ToScreen(const PixelRect& area, float x, float y) {
  return {x - float(area.x), float(area.h) - (y - float(area.y)), 0};
}

Vec3 Letterbox::OnPointerGrid(Vec3 p) {
  // NaN and infinity become 0, so a point on the grid is finite.
  const auto grid = [](float v) { return std::isfinite(v) ? std::round(v) : 0.0f; };
  return {grid(p.x), grid(p.y), 0};
}

}  // namespace eg
