#include "platform/image/Resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace eg
