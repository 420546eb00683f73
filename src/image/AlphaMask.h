#pragma once
#include <cstddef>
#include <vector>

namespace eg {

// A coverage image, 0 … 1 per pixel: a glyph or a shape's silhouette, used
// to build outlines and shadows.
class AlphaMask {
 public:
  AlphaMask() = default;
  AlphaMask(int width, int height) : width_(width), height_(height), values_(size_t(width * height)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  float At(int x, int y) const {
    return x < 0 || y < 0 || x >= width_ || y >= height_ ? 0.0f : values_[size_t(y * width_ + x)];
  }
  float& Ref(int x, int y) { return values_[size_t(y * width_ + x)]; }
  float Sample(float x, float y) const;  // bilinear, pixel centres at +0.5

  // The smallest box holding every covered pixel; false when nothing is.
  bool Bounds(int& x0, int& y0, int& x1, int& y1) const;
  AlphaMask Cropped(int x0, int y0, int x1, int y1) const;
  // Area-averaged resize.
  AlphaMask Resized(int width, int height) const;
  // Grown by a disc of the radius, for outlines.
  AlphaMask Dilated(float radius) const;
  AlphaMask Blurred(int radius) const;  // three box passes, close to a Gaussian
  // Pasted into a canvas of another size at an offset.
  AlphaMask Placed(int width, int height, int dx, int dy) const;
  // Scaled to fit a box (aspect kept) centred at cx, cy on a new canvas.
  AlphaMask FitInto(int width, int height, float cx, float cy, float boxW, float boxH) const;
  // Enclosed gaps filled: what a flood from the border cannot reach counts
  // as covered. Glyph details (the holes) become part of the body.
  AlphaMask Filled() const;
  void Max(const AlphaMask& other);  // union
  void Subtract(const AlphaMask& other);  // this minus other, clamped
  void Multiply(const AlphaMask& other);

 private:
  AlphaMask BoxBlurred(int radius) const;
  int width_ = 0;
  int height_ = 0;
  std::vector<float> values_;
};

}  // namespace eg
