// A big panel with a plain middle is kept in parts by both backends: the
// parts round its middle, composed on their own, and the middle's one
// colour. Drawn together they must be the bytes of the whole panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "image/Resampler.h"

namespace eg {
namespace {

constexpr int kArt = 64, kSlice = 16;

// A white rounded panel: soft see-through corners, a plain middle.
std::vector<uint8_t> RoundedPanel() {
  std::vector<uint8_t> px(size_t(kArt) * kArt * 4);
  for (int y = 0; y < kArt; ++y)
    for (int x = 0; x < kArt; ++x) {
      const int dx = std::max({kSlice - x, x - (kArt - 1 - kSlice), 0});
      const int dy = std::max({kSlice - y, y - (kArt - 1 - kSlice), 0});
      const float d = std::sqrt(float(dx * dx + dy * dy));
      uint8_t* p = &px[size_t(y * kArt + x) * 4];
      p[0] = uint8_t(200 + x % 7), p[1] = uint8_t(210 + y % 5), p[2] = 230;
      p[3] = d > kSlice ? 0 : d > kSlice - 3 ? uint8_t(255 * (kSlice - d) / 3) : 255;
      if (dx == 0 && dy == 0) p[0] = p[1] = p[2] = 240;  // the middle, one colour
    }
  return px;
}

struct Case {
  int width, height;
  float corner;
};

TEST(NineSliceParts, ThePartsRoundThePlainMiddleAreTheWholePanelsBytes) {
  const std::vector<uint8_t> art = RoundedPanel();
  struct Cut {
    int i0, i1, j0, j1;
  };
  // Whole and fractional corners, sizes that shrink and stretch the art.
  for (const Case c : {Case{1080, 2340, 8}, Case{1000, 300, 11.5f}, Case{777, 555, 37.25f}, Case{300, 90, 24},
                       Case{50, 40, 20}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " corner " << c.corner);
    const std::vector<uint8_t> whole = Resampler::NineSliced(art, kArt, kArt, kSlice, c.width, c.height, c.corner);
    const NineSlice n = Resampler::Slices(kArt, kArt, kSlice, c.width, c.height, c.corner);
    for (const Cut cut : {Cut{0, 2, 0, 0}, Cut{0, 2, 2, 2}, Cut{0, 0, 1, 1}, Cut{2, 2, 1, 1}}) {
      const PixelBox box = n.Target(cut.i0, cut.i1, cut.j0, cut.j1);
      const std::vector<uint8_t> part = Resampler::Composed(art, kArt, n, cut.i0, cut.i1, cut.j0, cut.j1);
      ASSERT_EQ(part.size(), size_t(std::max(0, box.w)) * size_t(std::max(0, box.h)) * 4);
      int differing = 0;
      for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x)
          differing += !std::equal(&part[size_t(y * box.w + x) * 4], &part[size_t(y * box.w + x) * 4 + 4],
                                   &whole[size_t((box.y + y) * c.width + box.x + x) * 4]);
      EXPECT_EQ(differing, 0) << "cut " << cut.i0 << cut.i1 << cut.j0 << cut.j1;
    }
    // The middle is the one colour the source's middle holds.
    uint32_t pixel = 0;
    ASSERT_TRUE(Resampler::Uniform(art, kArt, n.Source(1, 1), pixel));
    const PixelBox middle = n.Target(1, 1, 1, 1);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&pixel);
    int off = 0;
    for (int y = middle.y; y < middle.y + middle.h; ++y)
      for (int x = middle.x; x < middle.x + middle.w; ++x)
        off += !std::equal(bytes, bytes + 4, &whole[size_t(y * c.width + x) * 4]);
    EXPECT_EQ(off, 0);
  }
}

TEST(NineSliceParts, AMiddleOfTwoColoursIsNotPlain) {
  std::vector<uint8_t> art = RoundedPanel();
  art[size_t((kArt / 2) * kArt + kArt / 2) * 4] = 17;  // one pixel of the middle
  const NineSlice n = Resampler::Slices(kArt, kArt, kSlice, 1080, 2340, 8);
  uint32_t pixel = 0;
  EXPECT_FALSE(Resampler::Uniform(art, kArt, n.Source(1, 1), pixel));
}

}  // namespace
}  // namespace eg
