#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "image/CompositeImage.h"
#include "image/ImageTurn.h"
#include "image/PixelCanvas.h"

namespace eg {
namespace {

constexpr uint32_t kUnder = 0xff204060;

// w × h opaque pixels, each its own colour.
CompositeImage Numbered(int w, int h) {
  std::vector<uint32_t> px(size_t(w * h));
  for (int i = 0; i < w * h; ++i) px[size_t(i)] = 0xff000000u | uint32_t(i * 0x010305 + 0x102030);
  return CompositeImage(px, w, h);
}

struct Screen {
  int w, h;
  std::vector<uint32_t> px;
  Screen(int width, int height, uint32_t under = kUnder)
      : w(width), h(height), px(size_t(width * height), under) {}
  uint32_t At(int x, int y) const { return px[size_t(y * w + x)]; }
  PixelCanvas Canvas(PixelRect clip) { return PixelCanvas(px.data(), w, clip); }
  PixelCanvas Canvas() { return Canvas({0, 0, w, h}); }
};

// A quarter turn about a pixel corner takes every pixel's centre onto
// another's: the picture comes out moved pixel for pixel, none mixed.
TEST(ImageTurn, QuarterTurnsAboutAPixelCornerMovePixelsWhole) {
  constexpr int w = 5, h = 3, left = 6, top = 7;
  constexpr double cx = left + 2, cy = top + 2;
  const CompositeImage image = Numbered(w, h);
  for (const int degrees : {0, 90, 180, 270, -90, 450}) {
    SCOPED_TRACE(degrees);
    Screen screen(20, 20);
    screen.Canvas().DrawTurned(image, {left, top, cx, cy, double(degrees)}, {});
    const double a = degrees * std::numbers::pi / 180, c = std::round(std::cos(a)),
                 s = std::round(std::sin(a));
    std::vector<bool> drawn(screen.px.size(), false);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        // Clockwise on the screen: (x, y) − centre goes to (c·x − s·y, s·x + c·y).
        const double dx = left + i + 0.5 - cx, dy = top + j + 0.5 - cy;
        const int x = int(std::floor(cx + c * dx - s * dy)),
                  y = int(std::floor(cy + s * dx + c * dy));
        EXPECT_EQ(screen.At(x, y), image.Row(j)[i])
            << "pixel " << i << "," << j << " at " << x << "," << y;
        drawn[size_t(y * screen.w + x)] = true;
      }
    for (size_t p = 0; p < drawn.size(); ++p)
      if (!drawn[p]) {
        ASSERT_EQ(screen.px[p], kUnder) << "outside the picture, at " << p % 20 << "," << p / 20;
      }
  }
}

// Whatever the angle, the turned picture keeps its area and turns about
// the point it is given: over clear pixels, what it leaves is its alpha.
TEST(ImageTurn, AnyTurnKeepsTheAreaAndTheTurningPoint) {
  constexpr int w = 40, h = 24;
  const CompositeImage image(std::vector<uint32_t>(size_t(w * h), 0xffffffff), w, h);
  // The centre of the picture, and a point off it (the picture swings round it).
  struct Case {
    double cx, cy;
  };
  for (const Case at : {Case{50, 52}, Case{38, 60}})
    for (const double degrees : {17.0, 33.3, 45.0, 128.0, -71.5}) {
      SCOPED_TRACE(testing::Message() << degrees << " degrees about " << at.cx << "," << at.cy);
      Screen screen(100, 110, 0);
      screen.Canvas().DrawTurned(image, {30, 40, at.cx, at.cy, degrees}, {});
      double area = 0, sx = 0, sy = 0;
      for (int y = 0; y < screen.h; ++y)
        for (int x = 0; x < screen.w; ++x) {
          const double k = double(screen.At(x, y) >> 24) / 255;
          area += k, sx += k * (x + 0.5), sy += k * (y + 0.5);
        }
      EXPECT_NEAR(area, w * h, 0.02 * w * h);
      // Where the picture's centre (50, 52) went.
      const double a = degrees * std::numbers::pi / 180, dx = 50 - at.cx, dy = 52 - at.cy;
      EXPECT_NEAR(sx / area, at.cx + std::cos(a) * dx - std::sin(a) * dy, 0.25);
      EXPECT_NEAR(sy / area, at.cy + std::sin(a) * dx + std::cos(a) * dy, 0.25);
    }
}

// Only the stretches each row may touch are sampled: what they leave out
// must come out clear, so the turn drawn row by row over the whole clip
// is the same picture.
TEST(ImageTurn, TheSampledStretchesLeaveOutNothingThePictureTouches) {
  std::mt19937 random(5);
  constexpr int w = 23, h = 17;
  std::vector<uint32_t> px(size_t(w * h));
  for (uint32_t& p : px) p = random() | 0x80000000u;
  const CompositeImage image(px, w, h);
  for (int trial = 0; trial < 40; ++trial) {
    const TurnPlace place{10 + random() % 7 * 0.37, 12 + random() % 5 * 0.29,
                          21 + random() % 9 * 0.5, 19 + random() % 9 * 0.5,
                          double(random() % 3600) / 10 - 180};
    SCOPED_TRACE(place.degrees);
    Screen spans(48, 48), everything(48, 48);
    spans.Canvas().DrawTurned(image, place, {});
    const ImageTurn turn(image, place);
    std::vector<uint32_t> row(48);
    for (int y = 0; y < 48; ++y) {
      turn.Sample(y, 0, 48, row.data());
      PixelCanvas::Blend(row.data(), &everything.px[size_t(y * 48)], 48);
    }
    ASSERT_EQ(spans.px, everything.px);
  }
}

TEST(ImageTurn, DrawsOnlyInsideTheClip) {
  const CompositeImage image(std::vector<uint32_t>(size_t(30 * 30), 0xffffffff), 30, 30);
  Screen screen(40, 40);
  const PixelRect clip{5, 8, 20, 15};
  // Half over the clip's upper left corner, and far past every edge.
  screen.Canvas(clip).DrawTurned(image, {-10, -6, 5, 9, 30}, {});
  screen.Canvas(clip).DrawTurned(image, {-1e6, 3e5, 0, 0, 12}, {});
  int inked = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool in = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
      if (!in) {
        ASSERT_EQ(screen.At(x, y), kUnder) << x << "," << y;
      }
      inked += screen.At(x, y) != kUnder;
    }
  EXPECT_GT(inked, 50);
}

// A tint is applied as on an unturned copy.
TEST(ImageTurn, ATintIsTheUnturnedCopysTint) {
  const CompositeImage image = Numbered(6, 6);
  const Rgba8 tint{200, 90, 255, 160};
  Screen turned(12, 12), copied(12, 12);
  turned.Canvas().DrawTurned(image, {3, 3, 6, 6, 360}, tint);
  copied.Canvas().Draw(image, 3, 3, tint);
  EXPECT_EQ(turned.px, copied.px);
}

// Each channel of the mix is the bilinear blend of the four, within the
// truncation of its two steps, and each corner alone is exact.
TEST(ImageTurn, MixIsTheBilinearBlendOfTheFourNeighbours) {
  std::mt19937 random(3);
  for (int trial = 0; trial < 2000; ++trial) {
    const uint32_t p[4] = {uint32_t(random()), uint32_t(random()), uint32_t(random()),
                           uint32_t(random())};
    const int fx = int(random() % 256), fy = int(random() % 256);
    const uint32_t mixed = ImageTurn::Mix(p[0], p[1], p[2], p[3], fx, fy);
    for (int shift = 0; shift < 32; shift += 8) {
      auto c = [&](int i) { return double((p[i] >> shift) & 255); };
      const double x = fx / 256.0, y = fy / 256.0;
      const double exact = (1 - y) * ((1 - x) * c(0) + x * c(1)) + y * ((1 - x) * c(2) + x * c(3));
      const double got = double((mixed >> shift) & 255);
      ASSERT_LE(got, exact + 1e-9) << "channel " << shift / 8;
      ASSERT_GT(got, exact - 2) << "channel " << shift / 8;
    }
    EXPECT_EQ(ImageTurn::Mix(p[0], p[1], p[2], p[3], 0, 0), p[0]);
  }
}

}  // namespace
}  // namespace eg
