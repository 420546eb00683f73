#pragma once
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "image/Letterbox.h"
#include "image/PixelRect.h"

namespace eg {

// Where the game sits on the page: its area of the canvas in device pixels
// and the device pixels a CSS pixel has. The canvas fills the page from its
// upper-left corner, so page and canvas points are the same.
// A replay's viewer draws the game at its own size, scaled by drawScale
// into the area.
struct CanvasView {
  PixelRect area;
  float scale = 1;
  float drawScale = 1;

  // A point of the page, in CSS pixels, as a game screen point.
  Vec3 ToScreen(float pageX, float pageY) const {
    const Vec3 p = Letterbox::ToScreen(area, pageX * scale, pageY * scale);
    return {p.x / drawScale, p.y / drawScale, 0};
  }
  // A game screen point as a point of the page, in CSS pixels.
  Vec2 ToPage(Vec3 screen) const {
    return {(float(area.x) + screen.x * drawScale) / scale,
            (float(area.y) + float(area.h) - screen.y * drawScale) / scale};
  }
};

}  // namespace eg
