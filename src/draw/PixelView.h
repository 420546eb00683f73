#pragma once

namespace eg {

class Camera;

// The main camera's view in pixels of the game area: origin upper left,
// y down, 2 × viewSize world units high, centred on the camera's object.
class PixelView {
 public:
  PixelView(const Camera& camera, int width, int height);

  float X(float worldX) const { return (worldX - cx_) * ppu_ + halfW_; }
  float Y(float worldY) const { return halfH_ - (worldY - cy_) * ppu_; }
  float PixelsPerUnit() const { return ppu_; }
  // Whether a box about (x, y) may show; generous, so that a turned one is kept.
  bool Visible(float x, float y, float w, float h) const;

 private:
  float cx_, cy_, ppu_, halfW_, halfH_;
  int width_, height_;
};

}  // namespace eg
