#include "platform/image/AlphaMask.h"

#include <gtest/gtest.h>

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
