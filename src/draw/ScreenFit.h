#pragma once
#include "image/PixelRect.h"

namespace eg {

class Engine;

// The game area of a drawable that changes size (a window, a canvas), and
// the engine's screen kept to it, as both backends do before each frame.
class ScreenFit {
 public:
  // The drawable is width × height pixels now. True when it gave a game
  // area again: the engine's screen is set to it, raising onScreenResized
  // when that changed and `notify`. False when the size is the one before,
  // or the area is empty (a minimised window, a canvas not laid out yet):
  // the engine's screen keeps its size.
  bool Fit(Engine& engine, int width, int height, bool notify);

  // The game area in the drawable, letterboxed; empty while minimised.
  const PixelRect& Area() const { return area_; }
  int DrawableWidth() const { return width_; }
  int DrawableHeight() const { return height_; }

 private:
  PixelRect area_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace eg
