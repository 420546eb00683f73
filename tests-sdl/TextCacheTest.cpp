// The text cache's budget under SDL's software renderer: labels that change
// every frame (countdowns) keep it within its share of the screen, and
// nothing drawn in the current frame is dropped, however much that is.
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/FontFinder.h"
#include "platform/sdl/FontLibrary.h"

namespace eg {
namespace {

class TextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GL context, whose driver leaks
    window_ = SDL_CreateWindow("texts", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window_) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(renderer_) << SDL_GetError();
    FontFiles files;
    std::string error;
    ASSERT_TRUE(FontFinder::Find("", files, error)) << error;
    fonts_ = std::make_unique<FontLibrary>();
    ASSERT_TRUE(fonts_->Load(files, error)) << error;
    texts_ = std::make_unique<TextCache>(renderer_, *fonts_);
  }
  void TearDown() override {
    texts_.reset();
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    TTF_Quit();
    SDL_Quit();
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FontLibrary> fonts_;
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
