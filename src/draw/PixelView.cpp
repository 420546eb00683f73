/*
 * Copies the camera's position and scale when built, so a view does not follow a camera that moves
 * later.
 */
#include "draw/PixelView.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/SceneObject.h"

namespace eg {

PixelView::PixelView(const Camera& camera, int width, int height)
    : cx_(camera.Object().Position().x),
      cy_(camera.Object().Position().y),
      ppu_(float(height) / (2 * camera.viewSize)),
      halfW_(float(width) / 2),
      halfH_(float(height) / 2),
      width_(width),
      height_(height) {}

bool PixelView::Visible(float x, float y, float w, float h) const {
  // A turned box reaches at most half its diagonal, about 0.71 of its longer side, from its
  // centre.
  const float r = std::max(std::fabs(w), std::fabs(h));
  return x + r >= 0 && y + r >= 0 && x - r <= float(width_) && y - r <= float(height_);
}

}  // namespace eg
