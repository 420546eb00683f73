#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Rgba.h"
#include "image/AlphaMask.h"

namespace eg {

// The part of an image a shape may touch, in pixels; the default is all.
struct Bounds {
  float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
  static Bounds Around(float cx, float cy, float r) { return {cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1}; }
  static Bounds Segment(float ax, float ay, float bx, float by, float width) {
    const float h = width / 2 + 1;
    return {std::min(ax, bx) - h, std::min(ay, by) - h, std::max(ax, bx) + h, std::max(ay, by) + h};
  }
};

// An RGBA image the art is painted into: premultiplied floats, y down,
// pixel centres at +0.5. Shapes come as signed-distance functions.
class Pixmap {
 public:
  Pixmap() = default;
  Pixmap(int width, int height) : width_(width), height_(height), px_(size_t(width * height) * 4) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba At(int x, int y) const;  // straight alpha

  // Paints colour c over the pixel with the given coverage.
  void Blend(int x, int y, Rgba c, float coverage);
  void Over(const Pixmap& top);
  void Fill(Rgba c);

  // d(x, y) gives the signed distance in pixels; paint(x, y) the colour.
  template <class Distance, class Paint>
  void PaintShape(Distance&& d, Paint&& paint, Bounds b = {}) {
    const int x0 = std::max(0, int(b.x0)), x1 = std::min(width_, int(b.x1) + 1);
    const int y0 = std::max(0, int(b.y0)), y1 = std::min(height_, int(b.y1) + 1);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
        const float cover = std::clamp(0.5f - d(fx, fy), 0.0f, 1.0f);
        if (cover > 0) Blend(x, y, paint(fx, fy), cover);
      }
  }
  template <class Distance>
  void Shape(Rgba c, Distance&& d, Bounds b = {}) {
    PaintShape(d, [c](float, float) { return c; }, b);
  }
  void Circle(Rgba c, float cx, float cy, float r);
  void Line(Rgba c, float ax, float ay, float bx, float by, float width);
  void Mask(const AlphaMask& mask, Rgba c);
  template <class Paint>
  void PaintMask(const AlphaMask& mask, Paint&& paint) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const float cover = mask.At(x, y);
        if (cover > 0) Blend(x, y, paint(float(x) + 0.5f, float(y) + 0.5f), cover);
      }
  }

  AlphaMask Alpha() const;
  // Puts a dilated outline and a soft drop shadow under what is drawn.
  void OutlineAndShadow(float outline, Rgba outlineColor, float shadowDx, float shadowDy,
                        int shadowBlur, float shadowAlpha);
  // Multiplies colour (not alpha) by a factor, for shading.
  void Shade(float factor);

  // 8-bit RGBA, straight alpha, rows top to bottom.
  std::vector<uint8_t> ToRgba8() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<float> px_;
};

}  // namespace eg
