#include "image/Letterbox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eg {
namespace {

struct AreaCase {
  int w, h;
  PixelRect expected;
};

TEST(Letterbox, GameAreaKeepsAPortraitOrAWideAspectCentred) {
  const AreaCase cases[] = {
      {360, 780, {0, 0, 360, 780}},       // the tall phone itself
      {600, 800, {0, 0, 600, 800}},       // 3:4 fits exactly
      {500, 800, {0, 0, 500, 800}},       // in between: all of it
      {1000, 600, {0, 0, 1000, 600}},     // landscape: all of it, the bars go beside the board
      {1920, 1080, {0, 0, 1920, 1080}},
      {800, 600, {0, 0, 800, 600}},       // 4:3 exactly
      {3000, 1000, {333, 0, 2333, 1000}}, // wider than 21:9: bars left and right
      {1000, 900, {162, 0, 675, 900}},    // squarer than 4:3: the portrait shape
      {800, 800, {100, 0, 600, 800}},     // square
      {360, 1000, {0, 110, 360, 780}},    // taller than a phone: bars above and below
      {1080, 2340, {0, 0, 1080, 2340}},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(Letterbox::GameArea(c.w, c.h), c.expected);
  }
}

TEST(Letterbox, ZeroSizedDrawableGivesAnEmptyArea) {
  const PixelRect r = Letterbox::GameArea(0, 0);
  EXPECT_EQ(r.w, 0);
  EXPECT_EQ(r.h, 0);
}

TEST(Letterbox, WindowPixelsMapToLowerLeftOriginInsideTheArea) {
  const PixelRect area{275, 0, 450, 600};
  EXPECT_EQ(Letterbox::ToScreen(area, 275, 600), Vec3(0, 0, 0));    // lower-left corner
  EXPECT_EQ(Letterbox::ToScreen(area, 725, 0), Vec3(450, 600, 0));  // upper-right corner
  EXPECT_EQ(Letterbox::ToScreen(area, 325, 500), Vec3(50, 100, 0));
  const PixelRect bars{0, 110, 360, 780};
  EXPECT_EQ(Letterbox::ToScreen(bars, 10, 110), Vec3(10, 780, 0));
}

// A live pointer reaches the engine in whole pixels: a replay keeps a
// move in a few bits; a mouse gives whole pixels already, a finger is far coarser.
TEST(Letterbox, PointerPointsGoOnAGridOfWholePixels) {
  const struct {
    Vec3 in, out;
  } cases[] = {{{10.4f, 20.6f, 0}, {10, 21, 0}},
               {{-0.6f, 2339.5f, 3}, {-1, 2340, 0}},
               {{float(NAN), float(INFINITY), 0}, {0, 0, 0}}};
  for (const auto& c : cases) {
    const Vec3 p = Letterbox::OnPointerGrid(c.in);
    EXPECT_EQ(p.x, c.out.x);
    EXPECT_EQ(p.y, c.out.y);
    EXPECT_EQ(p.z, 0);
  }
}

}  // namespace
}  // namespace eg
