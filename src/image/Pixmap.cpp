/*
 * Paints shapes, masks and whole images into a premultiplied float buffer and converts it to
 * straight-alpha bytes at the end. Shapes and masks become a coverage per pixel, and Blend lays
 * the colour over what is there, so the order of painting decides what is on top. Outline and
 * shadow are derived from the alpha painted so far, so they come after the drawing they belong to.
 */
#include "image/Pixmap.h"

#include <cmath>

#include "image/Sdf.h"

namespace eg {

Rgba Pixmap::At(int x, int y) const {
  // No range check here, unlike Blend: x and y must lie inside the image.
  const float* p = &px_[size_t(y * width_ + x) * 4];
  if (p[3] <= 0) return {0, 0, 0, 0};
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Pixmap::Blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float* p = &px_[size_t(y * width_ + x) * 4];
  // Alpha 0.5 at coverage 0.5 paints with 0.25 and keeps 0.75 of the old pixel.
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f), keep = 1 - a;
  p[0] = c.r * a + p[0] * keep;
  p[1] = c.g * a + p[1] * keep;
  p[2] = c.b * a + p[2] * keep;
  p[3] = a + p[3] * keep;
}

void Pixmap::Over(const Pixmap& top) {
  // Pixels are paired by index, so the two images line up only if their widths agree.
  const size_t n = std::min(px_.size(), top.px_.size());
  for (size_t i = 0; i < n; i += 4) {
    const float keep = 1 - top.px_[i + 3];
    for (size_t k = 0; k < 4; ++k) px_[i + k] = top.px_[i + k] + px_[i + k] * keep;
  }
}

void Pixmap::Fill(Rgba c) {
  for (size_t i = 0; i < px_.size(); i += 4) {
    px_[i] = c.r * c.a;
    px_[i + 1] = c.g * c.a;
    px_[i + 2] = c.b * c.a;
    px_[i + 3] = c.a;
  }
}

void Pixmap::Circle(Rgba c, float cx, float cy, float r) {
  Shape(c, [=](float x, float y) { return sdf::Circle(x, y, cx, cy, r); }, Bounds::Around(cx, cy, r));
}

void Pixmap::Line(Rgba c, float ax, float ay, float bx, float by, float width) {
  Shape(c, [=](float x, float y) { return sdf::Segment(x, y, ax, ay, bx, by, width); },
        Bounds::Segment(ax, ay, bx, by, width));
}

void Pixmap::Mask(const AlphaMask& mask, Rgba c) {
  PaintMask(mask, [c](float, float) { return c; });
}

AlphaMask Pixmap::Alpha() const {
  AlphaMask out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.Ref(x, y) = px_[size_t(y * width_ + x) * 4 + 3];
  return out;
}

void Pixmap::OutlineAndShadow(float outline, Rgba outlineColor, float shadowDx, float shadowDy,
                              int shadowBlur, float shadowAlpha) {
  const AlphaMask silhouette = Alpha();
  const AlphaMask grown = outline > 0 ? silhouette.Dilated(outline) : silhouette;
  // The shadow is cast by the grown shape, so it follows the outline too.
  const AlphaMask shadow =
      grown.Placed(width_, height_, int(std::lround(shadowDx)), int(std::lround(shadowDy)))
          .Blurred(shadowBlur);
  Pixmap under(width_, height_);
  under.Mask(shadow, {0, 0, 0, shadowAlpha});
  if (outline > 0) under.Mask(grown, outlineColor);
  // Back to front: shadow, outline, then the drawing itself, before the buffers change places.
  under.Over(*this);
  px_.swap(under.px_);
}

void Pixmap::Shade(float factor) {
  // Capped at alpha to stay valid premultiplied colour: 0.4 doubled at alpha 0.5 becomes 0.5.
  for (size_t i = 0; i < px_.size(); i += 4)
    for (size_t k = 0; k < 3; ++k) px_[i + k] = std::min(px_[i + k] * factor, px_[i + 3]);
}

std::vector<uint8_t> Pixmap::ToRgba8() const {
  std::vector<uint8_t> out(px_.size());
  auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (size_t i = 0; i < px_.size(); i += 4) {
    const float a = px_[i + 3];
    for (size_t k = 0; k < 3; ++k) out[i + k] = a > 0 ? byte(px_[i + k] / a) : 0;
    out[i + 3] = byte(a);
  }
  return out;
}

}  // namespace eg
