#include "image/AlphaMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace eg {
namespace {

// A ring of the given radii with soft edges, like a rendered glyph.
AlphaMask Ring(int size, float inner, float outer) {
  AlphaMask m(size, size);
  const float c = float(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
      m.Ref(x, y) = std::clamp(std::min(outer - d, d - inner) + 0.5f, 0.0f, 1.0f);
    }
  return m;
}

// The blur as defined: three passes of a box of 2r+1 taps, summed tap by
// tap, clear beyond the edges.
AlphaMask BoxOnce(const AlphaMask& in, int r, bool across) {
  AlphaMask out(in.Width(), in.Height());
  for (int y = 0; y < in.Height(); ++y)
    for (int x = 0; x < in.Width(); ++x) {
      float sum = 0;
      for (int k = -r; k <= r; ++k) sum += across ? in.At(x + k, y) : in.At(x, y + k);
      out.Ref(x, y) = sum / float(2 * r + 1);
    }
  return out;
}

AlphaMask SlowBlur(const AlphaMask& in, int radius) {
  const int r = std::max(1, radius / 2);
  AlphaMask m = in;
  for (int pass = 0; pass < 3; ++pass) m = BoxOnce(BoxOnce(m, r, true), r, false);
  return m;
}

TEST(AlphaMask, BlurredIsTheThreeBoxPassesSummedTapByTap) {
  struct Case {
    int size, radius;
  };
  // Narrow, wide, and wider than the mask itself (every window runs off both edges).
  for (const Case c : {Case{40, 1}, Case{40, 6}, Case{33, 17}, Case{9, 40}}) {
    const AlphaMask ring = Ring(c.size, float(c.size) / 6, float(c.size) / 3);
    const AlphaMask fast = ring.Blurred(c.radius), slow = SlowBlur(ring, c.radius);
    for (int y = 0; y < c.size; ++y)
      for (int x = 0; x < c.size; ++x)
        ASSERT_NEAR(fast.At(x, y), slow.At(x, y), 1e-5f)
            << "size " << c.size << " radius " << c.radius << " at " << x << "," << y;
  }
}

TEST(AlphaMask, FilledClosesEnclosedHolesAndKeepsTheOuterEdgeSoft) {
  const AlphaMask ring = Ring(40, 8, 14);
  const AlphaMask filled = ring.Filled();
  EXPECT_LT(ring.At(20, 20), 0.01f);          // the hole of the ring
  EXPECT_FLOAT_EQ(filled.At(20, 20), 1.0f);   // is covered now
  EXPECT_FLOAT_EQ(filled.At(20, 14), 1.0f);   // and so is its soft inner edge
  EXPECT_LT(filled.At(1, 1), 0.01f);          // outside stays outside
  int soft = 0;  // the outer rim stays anti-aliased
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) soft += filled.At(x, y) > 0.05f && filled.At(x, y) < 0.95f;
  EXPECT_GE(soft, 20);
}

TEST(AlphaMask, FilledLeavesOpenNotchesOpen) {
  AlphaMask cup(20, 20);  // a U shape: its inside opens to the top
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) cup.Ref(x, y) = (x < 4 || x >= 16 || y >= 16) ? 1.0f : 0.0f;
  const AlphaMask filled = cup.Filled();
  EXPECT_FLOAT_EQ(filled.At(10, 8), 0.0f);
}

TEST(AlphaMask, SubtractLeavesTheHolesOnly) {
  const AlphaMask ring = Ring(40, 8, 14);
  AlphaMask holes = ring.Filled();
  holes.Subtract(ring);
  EXPECT_FLOAT_EQ(holes.At(20, 20), 1.0f);
  EXPECT_LT(holes.At(20, 9), 0.01f);  // on the ring itself
  EXPECT_LT(holes.At(0, 0), 0.01f);
}

}  // namespace
}  // namespace eg
