// The text cache's budget under SDL's software renderer: labels that change
// every frame (countdowns) keep it within its share of the screen, and
// nothing drawn in the current frame is dropped, however much that is.
#include "backends/sdl/TextCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SoftwareWindow.h"

namespace eg {
namespace {

class TextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(screen_.Open(64, 64));
    texts_ = std::make_unique<TextCache>(screen_.renderer, *screen_.fonts);
  }
  void TearDown() override {
    texts_.reset();
    screen_.Close();
  }

  SoftwareWindow screen_;
  std::unique_ptr<TextCache> texts_;
};

TEST_F(TextCacheTest, ChangingLabelsStayWithinTheScreensShareAndTheFrameKeepsWhatItDraws) {
  texts_->SizeFor(1080, 2340);
  EXPECT_EQ(texts_->MaxPixels(), size_t(1080 * 2340 / TextCache::kScreenShare));
  // A countdown on thirty pieces for a hundred frames, many times what fits.
  for (int frame = 0; frame < 100; ++frame) {
    texts_->NextFrame();
    for (int piece = 0; piece < 30; ++piece)
      ASSERT_TRUE(texts_->Get(std::to_string(frame * 30 + piece) + ".00s", 40, true));
    EXPECT_LE(texts_->Pixels(), texts_->MaxPixels());
    EXPECT_LE(texts_->Size(), TextCache::kMaxEntries);
  }
  // One frame that draws far more than the budget keeps all of it: the
  // textures it drew earlier are still the cached ones.
  texts_->NextFrame();
  std::vector<const TextTexture*> drawn;
  for (int k = 0; k < 200; ++k) drawn.push_back(texts_->Get("a long label, number " + std::to_string(k), 72, false));
  EXPECT_EQ(texts_->Size(), 200u);
  const uint64_t rendered = texts_->Rendered();
  for (int k = 0; k < 200; ++k) EXPECT_EQ(texts_->Get("a long label, number " + std::to_string(k), 72, false), drawn[size_t(k)]);
  EXPECT_EQ(texts_->Rendered(), rendered);
  // The next frame's first text lets the excess go.
  texts_->NextFrame();
  texts_->Get("score", 40, true);
  EXPECT_LE(texts_->Size(), TextCache::kMaxEntries);
  EXPECT_LE(texts_->Pixels(), texts_->MaxPixels());
}

TEST_F(TextCacheTest, ALabelsTextureGoesWhenNoScaledDrawAsksForItAndItsPixelsStay) {
  // Drawn scaled for a moment (a gain rising), then as it is, from its pixels.
  TextTexture* label = texts_->Get("+25", 40, true);
  ASSERT_TRUE(label && label->pixels);
  ASSERT_TRUE(texts_->Texture(*label));
  for (uint64_t f = 0; f < 2 * TextCache::kIdleTextureFrames; ++f) {
    texts_->NextFrame();
    label = texts_->Get("+25", 40, true);
    ASSERT_TRUE(label);
    ASSERT_TRUE(label->texture) << "asked for every frame, it stays";
    texts_->Texture(*label);
  }
  for (uint64_t f = 0; f < 2 * TextCache::kIdleTextureFrames; ++f) {
    texts_->NextFrame();
    label = texts_->Get("+25", 40, true);
  }
  ASSERT_TRUE(label);
  EXPECT_FALSE(label->texture);
  EXPECT_TRUE(label->pixels);
  const uint64_t rendered = texts_->Rendered();
  EXPECT_TRUE(texts_->Texture(*label)) << "made again from the pixels";
  EXPECT_EQ(texts_->Rendered(), rendered) << "not rendered again";
}

TEST_F(TextCacheTest, ASmallerScreenTrimsAtOnceAndTheBudgetHasAFloor) {
  texts_->SizeFor(1440, 3200);
  texts_->NextFrame();
  for (int k = 0; k < 60; ++k) texts_->Get("label " + std::to_string(k), 48, false);
  texts_->NextFrame();
  texts_->SizeFor(100, 100);
  EXPECT_EQ(texts_->MaxPixels(), TextCache::kMinPixels);
  EXPECT_LE(texts_->Pixels(), TextCache::kMinPixels);
}

}  // namespace
}  // namespace eg
