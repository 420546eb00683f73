/*
 * Remembers the last drawable size, so that repeating it returns before the engine's screen is
 * touched.
 */
#include "draw/ScreenFit.h"

#include "engine/Engine.h"
#include "image/Letterbox.h"

namespace eg {

bool ScreenFit::Fit(Engine& engine, int width, int height, bool notify) {
  if (width == width_ && height == height_ && area_.w > 0) return false;
  width_ = width;
  height_ = height;
  area_ = Letterbox::GameArea(width, height);
  if (area_.w <= 0 || area_.h <= 0) return false;
  const bool changed = engine.screen.width != area_.w || engine.screen.height != area_.h;
  engine.screen.width = area_.w;
  engine.screen.height = area_.h;
  // Raised after both sides are set, so that listeners read the new size.
  if (changed && notify) engine.onScreenResized.Invoke();
  return true;
}

}  // namespace eg
