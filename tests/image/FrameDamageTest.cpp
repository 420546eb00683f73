// What a frame must draw again, from its parts and the last frame's.
#include "image/FrameDamage.h"

#include <gtest/gtest.h>

#include <vector>

namespace eg {
namespace {

constexpr int kW = 400, kH = 800;

// The key stands for what is drawn, so a new key in the same place is a change. With clips false
// the part cannot be drawn in pieces.
DrawnPart Part(uint64_t key, PixelRect at, bool clips = true) { return {key, at, clips}; }

// Every pixel of `r` lies in one of the rectangles.
bool Covered(const std::vector<PixelRect>& rects, const PixelRect& r) {
  // Testing single pixels lets several rectangles cover r between them, where asking for one that
  // holds all of r would fail.
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      bool in = false;
      for (const PixelRect& d : rects) in = in || FrameDamage::Holds(d, {x, y, 1, 1});
      if (!in) return false;
    }
  return true;
}

std::vector<PixelRect> Compare(const std::vector<DrawnPart>& last,
                               const std::vector<DrawnPart>& now) {
  FrameDamage damage;
  std::vector<PixelRect> out;
  damage.Compare(last, now, kW, kH, out);
  return out;
}

// Part 1 fills the frame, and part 4 lies wholly inside part 3, so the order of those two affects
// the picture.
const std::vector<DrawnPart> kBoard = {Part(1, {0, 0, kW, kH}), Part(2, {10, 10, 50, 50}),
                                       Part(3, {200, 300, 50, 50}), Part(4, {205, 305, 20, 20})};

TEST(FrameDamageTest, TheSamePartsInTheSameOrderChangeNothing) {
  EXPECT_TRUE(Compare(kBoard, kBoard).empty());
}

TEST(FrameDamageTest, WhatCameWentOrChangedIsDrawnAgainAndLittleElse) {
  // The rectangles in mustCover are the least that has to be drawn again; the area limit in the
  // loop bounds the excess.
  struct Case {
    const char* what;
    std::vector<DrawnPart> now;
    std::vector<PixelRect> mustCover;
  };
  std::vector<DrawnPart> moved = kBoard, gone = kBoard, added = kBoard, changed = kBoard;
  moved[1] = Part(5, {100, 10, 50, 50});
  gone.erase(gone.begin() + 2);
  added.push_back(Part(6, {300, 700, 40, 40}));
  changed[3].key = 7;  // the same place, another picture
  const std::vector<Case> cases = {
      {"a piece moved", moved, {{10, 10, 50, 50}, {100, 10, 50, 50}}},
      {"a piece went", gone, {{200, 300, 50, 50}}},
      {"a piece came", added, {{300, 700, 40, 40}}},
      {"a label changed", changed, {{205, 305, 20, 20}}},
  };
  for (const Case& c : cases) {
    const std::vector<PixelRect> damage = Compare(kBoard, c.now);
    int64_t area = 0;
    for (const PixelRect& r : damage) area += int64_t(r.w) * r.h;
    for (const PixelRect& r : c.mustCover) EXPECT_TRUE(Covered(damage, r)) << c.what;
    // A quarter of 400 × 800 is 80000 pixels, while the moved piece needs 2 × 2500. The unchanged
    // background must not pull in the whole frame.
    EXPECT_LT(area, int64_t(kW) * kH / 4) << c.what << ": not the whole frame";
  }
}

TEST(FrameDamageTest, PartsDrawnInAnotherOrderAreDrawnAgain) {
  std::vector<DrawnPart> swapped = kBoard;
  // Keys and bounds stay the same and only the order differs, so comparing the parts as an
  // unordered set would miss this.
  std::swap(swapped[2], swapped[3]);  // the label now under its piece
  EXPECT_TRUE(Covered(Compare(kBoard, swapped), {205, 305, 20, 20}));
}

TEST(FrameDamageTest, APartThatDoesNotClipIsDrawnWholeInOneRectangle) {
  std::vector<DrawnPart> last = kBoard, now = kBoard;
  const PixelRect scaled{150, 280, 120, 90};  // over the piece at (200, 300)
  last.push_back(Part(8, scaled, false));
  now.push_back(Part(8, scaled, false));
  // The changed label is 20 × 20 at (205, 305), inside the scaled part, which spans x 150 to 270
  // and y 280 to 370. Its small change must therefore grow to that whole part.
  now[3].key = 9;  // a change under a part of it
  const std::vector<PixelRect> damage = Compare(last, now);
  int holding = 0;
  for (const PixelRect& r : damage) holding += FrameDamage::Holds(r, scaled);
  // Exactly one rectangle holds the part and the others stay clear of it, so it is neither cut nor
  // drawn twice.
  EXPECT_EQ(holding, 1);
  for (const PixelRect& r : damage)
    EXPECT_TRUE(FrameDamage::Holds(r, scaled) || !FrameDamage::Meet(r, scaled));
}

TEST(FrameDamageTest, ManyChangesComeAsFewDisjointRectanglesInsideTheArea) {
  std::vector<DrawnPart> last, now;
  // The two frames share no key, so every part counts as changed. Some old parts start at -5 and
  // some new ones run past the right or bottom edge, which tests the cutting to the frame.
  for (int i = 0; i < 200; ++i) {
    last.push_back(Part(uint64_t(100 + i), {(i * 37) % kW - 5, (i * 53) % kH - 5, 30, 30}));
    now.push_back(Part(uint64_t(1000 + i), {(i * 41) % kW, (i * 59) % kH, 30, 30}));
  }
  const std::vector<PixelRect> damage = Compare(last, now);
  EXPECT_LE(damage.size(), FrameDamage::kMostRects);
  for (size_t i = 0; i < damage.size(); ++i) {
    EXPECT_TRUE(FrameDamage::Holds({0, 0, kW, kH}, damage[i]));
    // Starting at i + 1 checks each pair once and never a rectangle against itself.
    for (size_t j = i + 1; j < damage.size(); ++j)
      EXPECT_FALSE(FrameDamage::Meet(damage[i], damage[j]));
  }
  // Merging down to a few rectangles must not lose a part. Bounds are first cut to the frame, as
  // damage is not allowed outside it.
  for (const DrawnPart& p : now)
    EXPECT_TRUE(Covered(damage, FrameDamage::Within(p.bounds, kW, kH)));
}

}  // namespace
}  // namespace eg
