// The window draws again only what changed since the last frame: every
// frame of a played run, with its panels, ads, wheel and scrolling, holds
// the same pixels as the frame drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "art/ArtGenerator.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/Engine.h"
#include "scenes/GameScenes.h"

namespace eg {
namespace {

class WindowDamageTest : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    CommandLine options;
    options.seed = 7;
    EngineConfig config = GameSetup::ConfigFor(options, "");
    config.dataDir = "";
    config.screenWidth = width;
    config.screenHeight = height;
    engine_ = GameSetup::CreateEngine(config, nullptr);
    SdlOptions window;
    window.windowWidth = width;
    window.windowHeight = height;
    window.renderDriver = "software";
    window.vsync = false;
    backend_ = std::make_unique<SdlBackend>(window);
    std::string error;
    ASSERT_TRUE(backend_->Open(*engine_, error)) << error;
    art_ = std::make_unique<ArtGenerator>(backend_->Glyphs());
    backend_->UseArt(*art_);
    engine_->LoadSceneNow(GameScenes::kMenu);
    player_ = std::make_unique<AutoPlayer>(*engine_);
  }
  void TearDown() override {
    player_.reset();
    backend_.reset();
    art_.reset();
    engine_.reset();
  }

  // The window's pixels as they are now.
  std::vector<uint32_t> Pixels() const {
    SDL_Surface* s = SDL_GetWindowSurface(backend_->Window());
    std::vector<uint32_t> px(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y)
      std::memcpy(px.data() + size_t(y) * size_t(s->w),
                  static_cast<const uint8_t*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
    return px;
  }

  // Plays `frames` frames, each checked against the same frame's parts
  // painted whole over it; how many were drawn in part.
  int PlayChecked(int frames) {
    int inPart = 0;
    for (int i = 0; i < frames && !HasFailure(); ++i) {
      if (player_->Finished()) {
        engine_->LoadSceneNow(GameScenes::kMenu);
        player_ = std::make_unique<AutoPlayer>(*engine_);
      }
      player_->BeforeFrame();
      backend_->StepFrame(*engine_, 1.0 / 60);
      const std::vector<uint32_t> kept = Pixels();
      backend_->RepaintLastFrame();
      const std::vector<uint32_t> whole = Pixels();
      EXPECT_EQ(kept.size(), whole.size());
      size_t differ = 0, first = 0;
      for (size_t p = 0; p < kept.size() && p < whole.size(); ++p)
        if ((kept[p] ^ whole[p]) & 0xffffff) first = differ++ ? first : p;
      EXPECT_EQ(differ, 0u) << "frame " << i << ": " << differ << " pixels differ, the first at "
                            << first;
      inPart += backend_->DrewInPart();
    }
    return inPart;
  }

  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ArtGenerator> art_;
  std::unique_ptr<SdlBackend> backend_;
  std::unique_ptr<AutoPlayer> player_;
};

TEST_F(WindowDamageTest, EveryFrameOfAPlayedRunHoldsTheWholeFramesPixels) {
  ASSERT_NO_FATAL_FAILURE(Open(360, 780));
  EXPECT_GT(PlayChecked(3600), 3000);
}

TEST_F(WindowDamageTest, AResizedWindowIsDrawnWholeAndKeptRightAfter) {
  ASSERT_NO_FATAL_FAILURE(Open(360, 780));
  EXPECT_GT(PlayChecked(200), 150);
  SDL_SetWindowSize(backend_->Window(), 420, 700);  // wider than the game: bars beside it
  EXPECT_GT(PlayChecked(200), 150);
  EXPECT_GT(PlayChecked(200), 150);
}

}  // namespace
}  // namespace eg
