#pragma once
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "image/Letterbox.h"
#include "image/PixelRect.h"

namespace eg {

// Where the game sits on the page: its area of the canvas in device pixels
// and the device pixels a CSS pixel has. The canvas fills the page from its
// upper-left corner, so page and canvas points are the same.
struct CanvasView {
  PixelRect area;
  float scale = 1;

  // A point of the page, in CSS pixels, as a game screen point.
  Vec3 ToScreen(float pageX, float pageY) const { return Letterbox::ToScreen(area, pageX * scale, pageY * scale); }
  // A game screen point as a point of the page, in CSS pixels.
  Vec2 ToPage(Vec3 screen) const {
    return {(float(area.x) + screen.x) / scale, (float(area.y) + float(area.h) - screen.y) / scale};
  }
};

}  // namespace eg
