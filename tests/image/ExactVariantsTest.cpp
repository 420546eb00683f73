/*
 * Exercises a cache of pictures keyed by size and tint, with plain ints standing for the pictures.
 * Each request carries a frame number: an untinted picture is made at once, while a tinted one is
 * answered with the untinted flag until it is asked for in a second frame. The frame numbers also
 * decide which pictures are dropped, by count, by see-through shades of one size, or by idle time.
 * The fixture's callbacks record what was made and dropped, so the tests can check both the
 * answers and the work behind them.
 */
#include "image/ExactVariants.h"

#include <gtest/gtest.h>

#include <vector>

namespace eg {
namespace {

// A picture as an id, and every id made and dropped.
class ExactVariantsTest : public ::testing::Test {
 protected:
  ExactVariants<int> cache;
  std::vector<int> made, dropped;
  bool failMaking = false;

  // Ids count up from 1 in the order of making, so the n-th picture made is n, and a dropped id
  // tells which request it came from. A failed making returns before anything is recorded.
  ExactVariants<int>::Lookup Get(VariantKey key, uint64_t frame) {
    return cache.Get(
        key, frame,
        [&](const VariantKey&, int& out) {
          if (failMaking) return false;
          out = int(made.size()) + 1;
          made.push_back(out);
          return true;
        },
        [&](int& image) { dropped.push_back(image); });
  }
  // Width and tint are all that vary between keys here. Left out, the tint makes the key an
  // untinted one, whose picture is made at the first request.
  static VariantKey Sized(int w, Rgba8 tint = {}) { return {w, 10, -1, tint}; }
};

constexpr Rgba8 kRed{255, 0, 0, 255};

TEST_F(ExactVariantsTest, AnUntintedPictureIsMadeAtOnceAndFoundAgain) {
  const auto first = Get(Sized(10), 1);
  ASSERT_NE(first.image, nullptr);
  EXPECT_FALSE(first.untinted);
  EXPECT_EQ(Get(Sized(10), 1).image, first.image);
  EXPECT_EQ(*Get(Sized(10), 2).image, *first.image);
  EXPECT_EQ(made.size(), 1u);
}

TEST_F(ExactVariantsTest, ATintIsBakedOnlyOnceAskedForInASecondFrame) {
  // Asking repeatedly within one frame must not count as asking in a second: it is frames that
  // matter, not calls.
  for (int i = 0; i < 3; ++i) {
    const auto lookup = Get(Sized(10, kRed), 1);
    EXPECT_TRUE(lookup.untinted) << "asked " << i + 1 << " times in its first frame";
    EXPECT_EQ(lookup.image, nullptr);
  }
  EXPECT_TRUE(made.empty());
  const auto baked = Get(Sized(10, kRed), 2);
  ASSERT_NE(baked.image, nullptr);
  EXPECT_FALSE(baked.untinted);
  EXPECT_EQ(made.size(), 1u);
  // A see-through white is a tint too: only opaque white needs no baking.
  EXPECT_TRUE(Get(Sized(10, {255, 255, 255, 128}), 3).untinted);
}

TEST_F(ExactVariantsTest, AColourChangingEveryFrameIsNeverBaked) {
  // Red stays 255 while green runs from 8 to 240 in steps of 8, so no colour comes twice and none
  // reaches its second frame.
  for (uint64_t frame = 1; frame <= 30; ++frame)
    EXPECT_TRUE(Get(Sized(10, {255, uint8_t(frame * 8), 0, 255}), frame).untinted);
  EXPECT_TRUE(made.empty());
}

TEST_F(ExactVariantsTest, TheVariantsAreCappedTheLeastRecentlyUsedGoing) {
  const size_t cap = ExactVariants<int>::kVariantsPerName;
  uint64_t frame = 1;
  // One width per frame, so ids equal widths and age follows width. Drawing width 1 again leaves
  // width 2 the oldest, and width 100 then goes one over the cap.
  for (int w = 1; w <= int(cap); ++w) Get(Sized(w), frame++);
  Get(Sized(1), frame++);  // the oldest drawn again: the second goes instead
  Get(Sized(100), frame++);
  EXPECT_EQ(cache.Count(), cap);
  EXPECT_EQ(dropped, (std::vector<int>{2}));
  const size_t before = made.size();
  Get(Sized(1), frame++);
  EXPECT_EQ(made.size(), before) << "the one drawn again was kept";
}

TEST_F(ExactVariantsTest, NoVariantDrawnInTheCurrentFrameGoes) {
  const size_t cap = ExactVariants<int>::kVariantsPerName;
  // All share frame 7, so the cap gives way rather than drop a picture still in use. In frame 8
  // one new picture drops just one old one, the first made.
  for (int w = 1; w <= int(cap) + 3; ++w) Get(Sized(w), 7);
  EXPECT_EQ(cache.Count(), cap + 3);
  EXPECT_TRUE(dropped.empty());
  Get(Sized(50), 8);
  EXPECT_EQ(dropped, (std::vector<int>{1}));
}

TEST_F(ExactVariantsTest, OnlyTheLatestMissesAreRemembered) {
  const int kept = int(ExactVariants<int>::kMissesKept);
  // This makes kept + 1 misses in one frame, one more than are remembered, so the miss for i = 0
  // is pushed out.
  for (int i = 0; i <= kept; ++i) Get(Sized(10, {uint8_t(i), 0, 0, 255}), 1);
  EXPECT_TRUE(Get(Sized(10, {0, 0, 0, 255}), 2).untinted) << "the first miss was forgotten";
  EXPECT_FALSE(Get(Sized(10, {uint8_t(kept), 0, 0, 255}), 2).untinted) << "the last was not";
}

TEST_F(ExactVariantsTest, IdleVariantsAreDroppedAndUsedOnesKept) {
  Get(Sized(1), 1);
  Get(Sized(2), 1);
  Get(Sized(2), 500);
  // Width 1 was last used in frame 1: at 600 it has been idle for 599 frames and stays, at 601 for
  // 600 and goes. Width 2, used in frame 500, is then idle for just 101.
  cache.DropIdle(600, 600, [&](int& image) { dropped.push_back(image); });
  EXPECT_EQ(dropped, (std::vector<int>{}));
  cache.DropIdle(601, 600, [&](int& image) { dropped.push_back(image); });
  EXPECT_EQ(dropped, (std::vector<int>{1}));
  EXPECT_EQ(cache.Count(), 1u);
}

TEST_F(ExactVariantsTest, APulsesSeeThroughShadesKeepTheLatestFewOfASize) {
  // A glow's pulse: each alpha held two frames, so each one is baked.
  const Rgba8 opaqueRed = kRed;
  // White becomes id 1. Red is a miss in frame 1 and is baked in frame 2 as id 2, the id looked
  // for further down.
  Get(Sized(10), 1);
  Get(Sized(10, opaqueRed), 1);
  Get(Sized(10, opaqueRed), 2);
  std::vector<const int*> shades;
  uint64_t frame = 3;
  for (uint8_t alpha = 200; alpha < 206; ++alpha, frame += 2) {
    const VariantKey shade = Sized(10, {255, 255, 255, alpha});
    Get(shade, frame);
    const auto baked = Get(shade, frame + 1);
    ASSERT_NE(baked.image, nullptr) << int(alpha);
    shades.push_back(baked.image);
    EXPECT_LE(cache.Count(), 2 + ExactVariants<int>::kSeeThroughKept);
  }
  // The white and the red stay; of the shades the newest; another size's
  // shade is not one of them.
  EXPECT_EQ(cache.Count(), 2 + ExactVariants<int>::kSeeThroughKept);
  EXPECT_FALSE(Get(Sized(10), frame).untinted);
  EXPECT_EQ(*Get(Sized(10, opaqueRed), frame).image, 2);
  EXPECT_EQ(*Get(Sized(10, {255, 255, 255, 205}), frame).image, made.back());
  // The first request is the miss and the second bakes it. The count grows by one, so shades are
  // limited for each size separately.
  Get(Sized(12, {255, 255, 255, 205}), frame);
  Get(Sized(12, {255, 255, 255, 205}), frame + 1);
  EXPECT_EQ(cache.Count(), 3 + ExactVariants<int>::kSeeThroughKept);
  // Never one drawn in the frame: all of this frame's shades stay.
  frame += 2;
  // The first pass leaves four misses, the second bakes all four in a single frame, and Peek,
  // which is given no way to make a picture, shows that the later ones did not push out the
  // earlier.
  for (uint8_t alpha = 100; alpha < 104; ++alpha) Get(Sized(10, {255, 255, 255, alpha}), frame);
  for (uint8_t alpha = 100; alpha < 104; ++alpha)
    EXPECT_NE(Get(Sized(10, {255, 255, 255, alpha}), frame + 1).image, nullptr) << int(alpha);
  for (uint8_t alpha = 100; alpha < 104; ++alpha)
    EXPECT_NE(cache.Peek(Sized(10, {255, 255, 255, alpha})), nullptr) << int(alpha);
}

TEST_F(ExactVariantsTest, APictureThatCannotBeMadeIsNullAndNotKept) {
  failMaking = true;
  const auto lookup = Get(Sized(10), 1);
  // A null image with untinted false means the making failed; a tint still waiting to be baked
  // also gives null, but with untinted true.
  EXPECT_EQ(lookup.image, nullptr);
  EXPECT_FALSE(lookup.untinted);
  EXPECT_EQ(cache.Count(), 0u);
}

}  // namespace
}  // namespace eg
