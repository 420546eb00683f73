/*
 * Checks the rectangle lists made for two jobs: filling what a set of covers leaves open, and
 * filling a convex polygon row by row. Each list is painted into a grid of counters and compared
 * with a simple answer for each pixel. Counting, rather than marking, means that a pixel filled
 * twice fails just like one that was missed. A separate test looks at the number of rectangles,
 * which the counters cannot see.
 */
#include "image/PixelRegions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace eg {
namespace {

// How many times each pixel of a w × h area is in one of the rectangles.
std::vector<int> Counts(int w, int h, const std::vector<PixelRect>& rects) {
  // Parts of a rectangle outside the area are ignored, and one with a zero or negative side adds
  // nothing because its loops never run.
  std::vector<int> n(size_t(w * h), 0);
  for (const PixelRect& r : rects)
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (x >= 0 && y >= 0 && x < w && y < h) ++n[size_t(y * w + x)];
  return n;
}

struct CoverCase {
  std::string name;
  std::vector<PixelRect> covers;
};

TEST(PixelRegions, UncoveredIsExactlyWhatNoCoverHides) {
  constexpr int w = 40, h = 30;
  std::vector<PixelRect> grid;  // a board of 7-pixel cells with a gap of one
  // Three rows of five cells. The last column starts at x = 35 and would end at 42, so it also
  // runs past the right edge at 40.
  for (int y = 2; y < 26; y += 8)
    for (int x = 3; x < 36; x += 8) grid.push_back({x, y, 7, 7});
  const CoverCase cases[] = {
      {"nothing", {}},
      {"all", {{0, 0, w, h}}},
      {"past the edges", {{-5, -5, 20, 50}, {30, 20, 30, 30}}},
      {"overlapping", {{2, 2, 10, 10}, {5, 5, 10, 10}, {5, 5, 3, 3}}},
      {"touching", {{0, 0, 10, 30}, {10, 0, 10, 30}}},
      {"a grid with gaps", grid},
      {"empty ones", {{5, 5, 0, 10}, {5, 5, 10, -1}}},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PixelRect> out;
    PixelRegions::Uncovered(w, h, c.covers, out);
    const std::vector<int> covered = Counts(w, h, c.covers), filled = Counts(w, h, out);
    for (int i = 0; i < w * h; ++i) {
      // An open pixel must be filled exactly once, so the rectangles may not overlap each other; a
      // hidden one must stay at 0 however many covers lie on it.
      ASSERT_EQ(filled[size_t(i)], covered[size_t(i)] ? 0 : 1) << "pixel " << i % w << "," << i / w;
    }
  }
}

TEST(PixelRegions, UncoveredMergesAColumnOfGapsIntoOneRectangle) {
  std::vector<PixelRect> covers, out;
  // Ten covers of 50 × 10 leave the strip from x = 50 to 59 open. Ten stacked pieces would pass
  // the pixel count above, so this test asks for the single 10 × 100 rectangle.
  for (int y = 0; y < 100; y += 10) covers.push_back({0, y, 50, 10});  // rows of one wide cover
  PixelRegions::Uncovered(60, 100, covers, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], (PixelRect{50, 0, 10, 100}));
}

// Whether a pixel's centre is inside the convex polygon (either winding).
bool Inside(const Vec2* p, int n, float x, float y) {
  // Holds the side of the first edge that gave a clear answer; the point is outside as soon as
  // another edge gives the opposite one. That is why either winding works.
  int sign = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % n];
    const float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    // A point practically on an edge's line has no reliable sign, so that edge does not vote.
    if (std::fabs(cross) < 1e-4f) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return true;
}

TEST(PixelRegions, ConvexRowsHoldThePixelsWhoseCentresAreInside) {
  struct Quad {
    std::string name;
    std::vector<Vec2> points;
  };
  // Lines as the drawer makes them: a long thin quad at some angle.
  auto line = [](float ax, float ay, float bx, float by, float half) {
    // Both ends are moved by half along the line's normal, so the quad is 2 × half wide. The ends
    // must differ, as len divides. For "vertical" nx is -3.1 and ny 0: the quad spans x 17.2 to
    // 23.4 and holds the centres 17.5 to 22.5, six columns.
    const float len = std::hypot(bx - ax, by - ay);
    const float nx = -(by - ay) / len * half, ny = (bx - ax) / len * half;
    return std::vector<Vec2>{{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}};
  };
  const Quad cases[] = {
      {"vertical", line(20.3f, 5.2f, 20.3f, 50.7f, 3.1f)},
      {"horizontal", line(4.6f, 30.5f, 55.2f, 30.5f, 2.5f)},
      {"diagonal", line(5.5f, 5.5f, 50.1f, 44.9f, 3)},
      {"steep, the other way", line(40, 3, 28.4f, 57, 2.2f)},
      {"past the edges", line(-10, 20, 70, 35, 4)},
      {"a triangle", {{10.2f, 10.1f}, {50.3f, 20.2f}, {15.1f, 55.4f}}},
  };
  constexpr int w = 60, h = 60;
  for (const Quad& q : cases) {
    SCOPED_TRACE(q.name);
    std::vector<PixelRect> out;
    PixelRegions::ConvexRows(q.points.data(), int(q.points.size()), w, h, out);
    const std::vector<int> filled = Counts(w, h, out);
    int inside = 0, wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool in = Inside(q.points.data(), int(q.points.size()), float(x) + 0.5f, float(y) + 0.5f);
        inside += in;
        wrong += filled[size_t(y * w + x)] != (in ? 1 : 0);
      }
    // Makes sure the shape really covers part of the area; otherwise an empty result could match
    // an empty expectation.
    EXPECT_GT(inside, 50);
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
}  // namespace eg
