#include "image/AlphaMask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace eg {

float AlphaMask::Sample(float x, float y) const {
  x -= 0.5f;
  y -= 0.5f;
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = x - float(ix), fy = y - float(iy);
  const float top = At(ix, iy) * (1 - fx) + At(ix + 1, iy) * fx;
  const float bottom = At(ix, iy + 1) * (1 - fx) + At(ix + 1, iy + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

bool AlphaMask::Bounds(int& x0, int& y0, int& x1, int& y1) const {
  x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (values_[size_t(y * width_ + x)] > 0.004f) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  return x1 >= x0;
}

AlphaMask AlphaMask::Cropped(int x0, int y0, int x1, int y1) const {
  AlphaMask out(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = 0; y < out.height_; ++y)
    for (int x = 0; x < out.width_; ++x) out.Ref(x, y) = At(x0 + x, y0 + y);
  return out;
}

AlphaMask AlphaMask::Resized(int width, int height) const {
  AlphaMask out(width, height);
  if (Empty() || width <= 0 || height <= 0) return out;
  const float sx = float(width_) / float(width), sy = float(height_) / float(height);
  const int taps = std::max(1, int(std::ceil(std::max(sx, sy))));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float sum = 0;
      for (int j = 0; j < taps; ++j)
        for (int i = 0; i < taps; ++i)
          sum += Sample((float(x) + (float(i) + 0.5f) / float(taps)) * sx,
                        (float(y) + (float(j) + 0.5f) / float(taps)) * sy);
      out.Ref(x, y) = sum / float(taps * taps);
    }
  return out;
}

namespace {

// Squared distance transform of one row or column (Felzenszwalb and
// Huttenlocher): f holds 0 inside and a large value outside.
void Transform1D(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                 std::vector<float>& z) {
  const int n = int(f.size());
  int k = 0;
  v[0] = 0;
  z[0] = -1e20f;
  z[1] = 1e20f;
  for (int q = 1; q < n; ++q) {
    float s;
    while (true) {
      const int p = v[size_t(k)];
      s = ((f[size_t(q)] + float(q * q)) - (f[size_t(p)] + float(p * p))) / float(2 * q - 2 * p);
      if (s > z[size_t(k)] || k == 0) break;
      --k;
    }
    if (s <= z[size_t(k)]) s = z[size_t(k)];
    ++k;
    v[size_t(k)] = q;
    z[size_t(k)] = s;
    z[size_t(k) + 1] = 1e20f;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[size_t(k) + 1] < float(q)) ++k;
    const int p = v[size_t(k)];
    d[size_t(q)] = float((q - p) * (q - p)) + f[size_t(p)];
  }
}

}  // namespace

AlphaMask AlphaMask::Dilated(float radius) const {
  // The distance from every pixel to the nearest half-covered one, by a
  // separable exact transform; the outline is everything within the radius.
  AlphaMask out(width_, height_);
  if (Empty()) return out;
  const float far = 1e10f;
  const size_t longest = size_t(std::max(width_, height_));
  std::vector<float> f(longest), d(longest), z(longest + 1);
  std::vector<int> v(longest);
  std::vector<float> dist(size_t(width_ * height_));
  for (int x = 0; x < width_; ++x) {
    f.resize(size_t(height_)), d.resize(size_t(height_));
    for (int y = 0; y < height_; ++y) f[size_t(y)] = At(x, y) >= 0.5f ? 0 : far;
    Transform1D(f, d, v, z);
    for (int y = 0; y < height_; ++y) dist[size_t(y * width_ + x)] = d[size_t(y)];
  }
  f.resize(size_t(width_)), d.resize(size_t(width_));
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) f[size_t(x)] = dist[size_t(y * width_ + x)];
    Transform1D(f, d, v, z);
    for (int x = 0; x < width_; ++x) {
      const float grown = std::clamp(radius + 0.5f - std::sqrt(d[size_t(x)]), 0.0f, 1.0f);
      out.Ref(x, y) = std::max(grown, At(x, y));
    }
  }
  return out;
}

namespace {

// A box of 2r+1 taps along one line of n values stride apart, the window
// slid a tap at a time (the art's blurs are wide: a sum per pixel made
// start-up wait); taps off the line are clear. The running sum is kept in
// double, so what it takes away leaves no drift.
void BoxLine(const float* in, float* out, int n, int stride, int r, float norm) {
  double sum = 0;
  for (int k = 0; k <= std::min(r, n - 1); ++k) sum += in[size_t(k * stride)];
  for (int i = 0; i < n; ++i) {
    out[size_t(i * stride)] = float(sum) * norm;
    if (i + r + 1 < n) sum += in[size_t((i + r + 1) * stride)];
    if (i - r >= 0) sum -= in[size_t((i - r) * stride)];
  }
}

}  // namespace

AlphaMask AlphaMask::BoxBlurred(int radius) const {
  AlphaMask tmp(width_, height_), out(width_, height_);
  const float norm = 1.0f / float(2 * radius + 1);
  for (int y = 0; y < height_; ++y)
    BoxLine(&values_[size_t(y * width_)], &tmp.values_[size_t(y * width_)], width_, 1, radius, norm);
  for (int x = 0; x < width_; ++x)
    BoxLine(&tmp.values_[size_t(x)], &out.values_[size_t(x)], height_, width_, radius, norm);
  return out;
}

AlphaMask AlphaMask::Blurred(int radius) const {
  if (radius <= 0) return *this;
  const int step = std::max(1, radius / 2);
  return BoxBlurred(step).BoxBlurred(step).BoxBlurred(step);
}

AlphaMask AlphaMask::Placed(int width, int height, int dx, int dy) const {
  AlphaMask out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.Ref(x, y) = At(x - dx, y - dy);
  return out;
}

AlphaMask AlphaMask::FitInto(int width, int height, float cx, float cy, float boxW,
                             float boxH) const {
  if (Empty()) return AlphaMask(width, height);
  const float scale = std::min(boxW / float(width_), boxH / float(height_));
  const int w = std::max(1, int(std::lround(float(width_) * scale)));
  const int h = std::max(1, int(std::lround(float(height_) * scale)));
  return Resized(w, h).Placed(width, height, int(std::lround(cx - float(w) / 2)),
                              int(std::lround(cy - float(h) / 2)));
}

AlphaMask AlphaMask::Filled() const {
  AlphaMask out = *this;
  if (Empty()) return out;
  std::vector<uint8_t> outside(values_.size(), 0);
  std::vector<int> stack;
  auto seed = [&](int x, int y) {
    const size_t i = size_t(y * width_ + x);
    if (outside[i] || values_[i] >= 0.5f) return;
    outside[i] = 1;
    stack.push_back(int(i));
  };
  for (int x = 0; x < width_; ++x) seed(x, 0), seed(x, height_ - 1);
  for (int y = 0; y < height_; ++y) seed(0, y), seed(width_ - 1, y);
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    const int x = i % width_, y = i / width_;
    if (x > 0) seed(x - 1, y);
    if (x + 1 < width_) seed(x + 1, y);
    if (y > 0) seed(x, y - 1);
    if (y + 1 < height_) seed(x, y + 1);
  }
  // Edge pixels that touch the outside keep their soft coverage.
  auto touchesOutside = [&](int x, int y) {
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_ || outside[size_t(ny * width_ + nx)]) return true;
    }
    return false;
  };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const size_t i = size_t(y * width_ + x);
      if (!outside[i] && (values_[i] < 0.5f || !touchesOutside(x, y))) out.values_[i] = 1;
    }
  return out;
}

void AlphaMask::Subtract(const AlphaMask& other) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Ref(x, y) = std::max(0.0f, Ref(x, y) - other.At(x, y));
}

void AlphaMask::Max(const AlphaMask& other) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Ref(x, y) = std::max(Ref(x, y), other.At(x, y));
}

void AlphaMask::Multiply(const AlphaMask& other) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Ref(x, y) *= other.At(x, y);
}

}  // namespace eg
