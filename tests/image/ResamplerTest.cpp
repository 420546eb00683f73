#include "image/Resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace eg {
namespace {

std::vector<uint8_t> Flat(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> px(size_t(w * h) * 4);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
  return px;
}

const uint8_t* At(const std::vector<uint8_t>& px, int w, int x, int y) { return &px[size_t(y * w + x) * 4]; }

TEST(Resampler, ShrinkingWeighsColoursByAlpha) {
  // Left half opaque red, right half fully transparent black: the edge
  // pixels of the smaller image stay red, only less opaque.
  std::vector<uint8_t> src = Flat(8, 8, 0, 0, 0, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 3; ++x) src[size_t(y * 8 + x) * 4] = 255, src[size_t(y * 8 + x) * 4 + 3] = 255;
  const std::vector<uint8_t> out = Resampler::Downscaled(src, 8, 8, 4, 4);
  const uint8_t* edge = At(out, 4, 1, 2);
  EXPECT_EQ(edge[0], 255);
  EXPECT_NEAR(edge[3], 128, 1);
  EXPECT_EQ(At(out, 4, 0, 0)[3], 255);
  EXPECT_EQ(At(out, 4, 3, 3)[3], 0);
}

TEST(Resampler, NineSlicedKeepsCornersAndStretchesTheMiddle) {
  // A 12 × 12 panel: corners (4 px) transparent, the rest opaque blue.
  std::vector<uint8_t> src = Flat(12, 12, 10, 20, 200, 255);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      if ((x < 4 || x >= 8) && (y < 4 || y >= 8)) src[size_t(y * 12 + x) * 4 + 3] = 0;
  struct Case {
    int w, h;
    float corner;
  };
  for (const Case c : {Case{40, 20, 4}, Case{100, 30, 8}, Case{9, 9, 4}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const std::vector<uint8_t> out = Resampler::NineSliced(src, 12, 12, 4, c.w, c.h, c.corner);
    ASSERT_EQ(out.size(), size_t(c.w * c.h) * 4);
    const int k = int(std::min({c.corner, c.w / 2.0f, c.h / 2.0f}));
    EXPECT_EQ(At(out, c.w, 0, 0)[3], 0);                  // a corner
    EXPECT_EQ(At(out, c.w, c.w - 1, c.h - 1)[3], 0);
    EXPECT_EQ(At(out, c.w, c.w / 2, c.h / 2)[3], 255);   // the middle
    EXPECT_EQ(At(out, c.w, c.w / 2, 0)[3], 255);          // an edge
    EXPECT_EQ(At(out, c.w, c.w / 2, c.h / 2)[2], 200);
    if (k > 1) {
      EXPECT_EQ(At(out, c.w, k / 2, k / 2)[3], 0);
    }
  }
}

// The stretch as it was first written, tap by tap, for the fast one to match.
void ReferenceStretch(const std::vector<uint8_t>& src, int sw, PixelBox from, std::vector<uint8_t>& dst, int dw,
                      PixelBox to) {
  const float fx = float(from.w) / float(to.w), fy = float(from.h) / float(to.h);
  const int tx = std::max(1, int(std::ceil(fx))), ty = std::max(1, int(std::ceil(fy)));
  auto at = [&](int x, int y) {
    x = std::clamp(x, from.x, from.x + from.w - 1);
    y = std::clamp(y, from.y, from.y + from.h - 1);
    return &src[(size_t(y) * size_t(sw) + size_t(x)) * 4];
  };
  for (int y = 0; y < to.h; ++y)
    for (int x = 0; x < to.w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < ty; ++j)
        for (int i = 0; i < tx; ++i) {
          const float sx = float(from.x) + (float(x) + (float(i) + 0.5f) / float(tx)) * fx - 0.5f;
          const float sy = float(from.y) + (float(y) + (float(j) + 0.5f) / float(ty)) * fy - 0.5f;
          const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
          const float ux = sx - float(ix), uy = sy - float(iy);
          const uint8_t* c[4] = {at(ix, iy), at(ix + 1, iy), at(ix, iy + 1), at(ix + 1, iy + 1)};
          const float w[4] = {(1 - ux) * (1 - uy), ux * (1 - uy), (1 - ux) * uy, ux * uy};
          for (int k = 0; k < 4; ++k) {
            const float pa = float(c[k][3]) * w[k];
            r += float(c[k][0]) * pa, g += float(c[k][1]) * pa, b += float(c[k][2]) * pa, a += pa;
          }
        }
      uint8_t* q = &dst[(size_t(to.y + y) * size_t(dw) + size_t(to.x + x)) * 4];
      if (a > 0) {
        q[0] = uint8_t(std::lround(r / a)), q[1] = uint8_t(std::lround(g / a)), q[2] = uint8_t(std::lround(b / a));
      }
      q[3] = uint8_t(std::lround(a / float(tx * ty)));
    }
}

// A 24 × 20 picture: noise with every kind of alpha on the left, a flat
// colour top right, a flat clear (but coloured) block bottom right.
std::vector<uint8_t> Mixed() {
  std::vector<uint8_t> px(24 * 20 * 4);
  uint32_t seed = 12345;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 24; ++x) {
      uint8_t* p = &px[size_t(y * 24 + x) * 4];
      for (int k = 0; k < 4; ++k) {
        seed = seed * 1664525u + 1013904223u;
        p[k] = uint8_t(seed >> 24);
      }
      if (x >= 12 && y < 10) p[0] = 30, p[1] = 140, p[2] = 220, p[3] = 200;
      if (x >= 12 && y >= 10) p[0] = 90, p[1] = 90, p[2] = 90, p[3] = 0;
    }
  return px;
}

TEST(Resampler, TheStretchGivesTheSameBytesAsTapByTapWhateverTheBoxesAndScales) {
  const std::vector<uint8_t> src = Mixed();
  struct Case {
    PixelBox from;
    int w, h;
  };
  const Case cases[] = {
      {{0, 0, 12, 20}, 37, 61},   // noise, grown
      {{0, 0, 12, 20}, 5, 7},     // noise, shrunk with several taps
      {{0, 0, 24, 20}, 29, 9},    // everything, grown one way and shrunk the other
      {{12, 0, 12, 10}, 40, 33},  // the flat colour
      {{12, 10, 12, 10}, 7, 50},  // the flat clear block: only alpha is written
      {{3, 4, 1, 1}, 9, 9},       // one pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " to " + std::to_string(c.w) + "x" +
                 std::to_string(c.h));
    const int dw = c.w + 3;
    std::vector<uint8_t> fast = Flat(dw, c.h + 2, 7, 8, 9, 10), slow = fast;
    Resampler::Stretch(src, 24, c.from, fast, dw, {2, 1, c.w, c.h});
    ReferenceStretch(src, 24, c.from, slow, dw, {2, 1, c.w, c.h});
    EXPECT_EQ(fast, slow);
  }
}

}  // namespace
}  // namespace eg
