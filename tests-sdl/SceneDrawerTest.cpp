// The window's drawer on a small scene in an offscreen software window:
// world text held to its width, and opaque art under a see-through tint.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "SoftwareWindow.h"
#include "art/ArtGenerator.h"
#include "types/CollectableType.h"
#include "types/Fant.h"
#include "types/SpriteNames.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"
#include "engine/WorldSprite.h"
#include "engine/WorldText.h"
#include "backends/sdl/SceneDrawer.h"
#include "backends/sdl/SdlGlyphSource.h"
#include "backends/sdl/SpriteAtlas.h"
#include "backends/sdl/TextCache.h"

namespace eg {
namespace {

constexpr int kSize = 200;
constexpr float kViewSize = 2;  // 50 pixels a world unit
constexpr float kPixelsPerUnit = kSize / (2 * kViewSize);
constexpr Rgba kGround{0.2f, 0.4f, 0.6f, 1};

class SceneDrawerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(screen_.Open(kSize, kSize));
    glyphs_ = std::make_unique<SdlGlyphSource>(*screen_.fonts);
    art_ = std::make_unique<ArtGenerator>(*glyphs_);
    atlas_ = std::make_unique<SpriteAtlas>(screen_.renderer, *art_, log_);
    texts_ = std::make_unique<TextCache>(screen_.renderer, *screen_.fonts);
    drawer_ = std::make_unique<SceneDrawer>(screen_.renderer, *atlas_, *texts_, *screen_.fonts);
  }
  void TearDown() override {
    drawer_.reset();
    texts_.reset();
    atlas_.reset();
    art_.reset();
    glyphs_.reset();
    screen_.Close();
  }

  // A scene of a camera over the origin and what `build` adds.
  void Load(const std::function<void(Scene&)>& build) {
    engine_.RegisterScene("T", [build](Scene& s) {
      SceneObject& o = s.CreateObject("Main Camera");
      o.SetTag("MainCamera");
      o.SetPosition({0, 0, -10});
      auto& camera = o.AddBehaviour<Camera>();
      camera.viewSize = kViewSize;
      camera.background = kGround;
      build(s);
    });
    engine_.LoadSceneNow("T");
  }
  // One frame drawn and read back as RGBA.
  std::vector<uint8_t> Frame() {
    drawer_->Draw(engine_, {0, 0, kSize, kSize});
    std::vector<uint8_t> px(size_t(kSize * kSize) * 4);
    SDL_RenderReadPixels(screen_.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kSize * 4);
    return px;
  }
  // The same frame drawn into a texture, where everything goes through SDL.
  std::vector<uint8_t> FrameThroughSdl() {
    SDL_Texture* target =
        SDL_CreateTexture(screen_.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kSize, kSize);
    EXPECT_NE(target, nullptr);
    SDL_SetRenderTarget(screen_.renderer, target);
    std::vector<uint8_t> px = Frame();
    EXPECT_FALSE(drawer_->DrawsDirectly());
    SDL_SetRenderTarget(screen_.renderer, nullptr);
    SDL_DestroyTexture(target);
    return px;
  }
  static bool Ground(const uint8_t* p) {
    return std::abs(p[0] - 51) <= 8 && std::abs(p[1] - 102) <= 8 && std::abs(p[2] - 153) <= 8;
  }
  static const uint8_t* At(const std::vector<uint8_t>& px, int x, int y) {
    return &px[size_t(y * kSize + x) * 4];
  }
  // How many columns hold a pixel other than the ground.
  static int InkedColumns(const std::vector<uint8_t>& px) {
    int columns = 0;
    for (int x = 0; x < kSize; ++x) {
      bool ink = false;
      for (int y = 0; y < kSize && !ink; ++y) {
        ink = !Ground(At(px, x, y));
      }
      columns += ink;
    }
    return columns;
  }

  SoftwareWindow screen_;
  Log log_;
  std::unique_ptr<SdlGlyphSource> glyphs_;
  std::unique_ptr<ArtGenerator> art_;
  std::unique_ptr<SpriteAtlas> atlas_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<SceneDrawer> drawer_;
  Engine engine_;
};

// A countdown's text, free and held to 0.9 of a cell, at its own size and
// at the punch that scales it up: held, it never spreads past its width.
TEST_F(SceneDrawerTest, WorldTextHeldToAWidthNeverDrawsWiderAndStaysOutlined) {
  WorldText* text = nullptr;
  Load([&](Scene& s) {
    text = &s.CreateObject("Countdown").AddBehaviour<WorldText>();
    text->text = "88.8";
    text->size = 0.5f;
    text->rim = 0.15f;
    text->color = {1, 1, 1, 1};
  });
  const int free = InkedColumns(Frame());
  ASSERT_GT(free, int(0.9f * kPixelsPerUnit) + 4)
      << "the text must be wider than its width to show the hold";
  text->maxWidth = 0.9f;
  for (const float punch : {1.0f, 1.6f}) {
    SCOPED_TRACE(punch);
    text->Object().SetLocalScale({punch, punch, 1});
    const std::vector<uint8_t> px = Frame();
    const int held = InkedColumns(px);
    EXPECT_LE(held, int(std::ceil(0.9f * kPixelsPerUnit)) + 1);
    EXPECT_GT(held, int(0.7f * kPixelsPerUnit)) << "as wide as it may be";
    int dark = 0;  // the rim's black round the white letters
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) dark += At(px, x, y)[0] < 20 && At(px, x, y)[2] < 20;
    EXPECT_GT(dark, 40);
  }
}

// A tile fading out: opaque art under half alpha lets the ground through,
// in the first frame (modulated) and once its tint is baked.
TEST_F(SceneDrawerTest, OpaqueArtUnderASeeThroughTintShowsWhatIsBehind) {
  WorldSprite* tile = nullptr;
  Load([&](Scene& s) {
    tile = &s.CreateObject("Tile").AddBehaviour<WorldSprite>();
    tile->sprite = sprites::Tile("stone", 0, 0);
    tile->width = tile->height = 4;  // the whole view
    tile->color = {1, 1, 1, 1};
  });
  const std::vector<uint8_t> solid = Frame();
  tile->color.a = 0.5f;
  for (const char* frame : {"modulated", "baked"}) {
    SCOPED_TRACE(frame);
    const std::vector<uint8_t> half = Frame();
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{100, 100}, std::pair{190, 150}})
      for (int c = 0; c < 3; ++c) {
        const int ground = int(std::lround((c == 0   ? kGround.r
                                            : c == 1 ? kGround.g
                                                     : kGround.b) *
                                           255));
        EXPECT_NEAR(At(half, x, y)[c], (At(solid, x, y)[c] + ground) / 2, 3)
            << x << "," << y << " channel " << c;
      }
  }
}

// The window's pixels drawn into directly (exact untinted sprites, opaque
// tiles, the ground, tinted and fading labels) come out as SDL draws the
// same frame into a texture, where everything goes through SDL.
TEST_F(SceneDrawerTest, DrawingIntoTheWindowDirectlyLooksAsDrawingThroughSdl) {
  Load([&](Scene& s) {
    for (int i = 0; i < 3; ++i) {
      auto& tile = s.CreateObject("Tile").AddBehaviour<WorldSprite>();
      tile.sprite = sprites::Tile("stone", 0, i);
      tile.width = tile.height = 1.2f;
      tile.Object().SetPosition({float(i) - 1.3f, 0.4f * float(i) - 0.5f, 0});
    }
    for (const PieceType type : {PieceType::Queen, PieceType::Knight}) {
      auto& piece = s.CreateObject("Piece").AddBehaviour<WorldSprite>();
      piece.sprite = sprites::Piece("classic", type == PieceType::Knight, type);
      piece.width = piece.height = 1.1f;
      piece.Object().SetPosition({type == PieceType::Queen ? -0.6f : 1.7f, 0.3f, -1});  // one past the edge
    }
    // A red countdown, a fading one, a white one and one past the edge.
    const Rgba colours[] = {{1, 0.2f, 0.2f, 1}, {0.3f, 0.9f, 0.5f, 0.45f}, {1, 1, 1, 1}, {1, 1, 0.4f, 1}};
    for (int i = 0; i < 4; ++i) {
      auto& label = s.CreateObject("Countdown").AddBehaviour<WorldText>();
      label.text = "59.87s";
      label.size = 0.4f;
      label.rim = 0.15f;
      label.color = colours[i];
      label.Object().SetPosition({i == 3 ? 1.8f : -0.9f + 0.8f * float(i % 2), 0.5f * float(i) - 0.9f, -2});
    }
  });
  const std::vector<uint8_t> direct = Frame();
  ASSERT_TRUE(drawer_->DrawsDirectly());
  const std::vector<uint8_t> throughSdl = FrameThroughSdl();
  int differ = 0, inked = 0;
  for (size_t i = 0; i < direct.size(); i += 4) {
    differ += direct[i] != throughSdl[i] || direct[i + 1] != throughSdl[i + 1] || direct[i + 2] != throughSdl[i + 2];
    inked += direct[i] != 51 || direct[i + 1] != 102 || direct[i + 2] != 153;
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(inked, kSize * kSize / 4) << "the tiles and pieces must be drawn";
}

// The prize wheel's disc turning: drawn into the window directly, each
// pixel mixed from the disc's own, it looks as SDL's turned copy of it
// does, within what the two ways of mixing make of the edges, and covers
// the same pixels.
TEST_F(SceneDrawerTest, ATurnedDiscDrawnDirectlyLooksAsSdlsTurnedCopy) {
  UIImage* disc = nullptr;
  engine_.screen.width = engine_.screen.height = kSize;
  Load([&](Scene& s) {
    SceneObject& ui = s.CreateObject("Canvas");
    auto& canvas = ui.AddBehaviour<Canvas>();
    canvas.referenceWidth = canvas.referenceHeight = kSize;
    SceneObject& o = s.CreateObject("WheelSpinner", &ui);
    o.AddBehaviour<LayoutRect>().Place({{0.5f, 0.5f}, {0.5f, 0.5f}, {3, -2}, {170, 170}});
    disc = &o.AddBehaviour<UIImage>();
    const std::vector<Fant> fants = {{30, {5}, {CollectableType::Gold}},
                                     {55, {1}, {CollectableType::FreezeBoots_S}},
                                     {100, {2}, {CollectableType::WarmBoots_M}}};
    disc->sprite = sprites::Wheel(fants, 0);
  });
  for (const float degrees : {33.3f, 150.0f, -71.0f}) {
    SCOPED_TRACE(degrees);
    disc->Object().SetLocalRotation(degrees);
    const std::vector<uint8_t> direct = Frame();
    ASSERT_TRUE(drawer_->DrawsDirectly());
    const std::vector<uint8_t> throughSdl = FrameThroughSdl();
    double difference = 0;
    int inkedDirect = 0, inkedSdl = 0;
    for (size_t i = 0; i < direct.size(); i += 4) {
      for (size_t c = 0; c < 3; ++c) difference += std::abs(direct[i + c] - throughSdl[i + c]);
      inkedDirect += !Ground(&direct[i]);
      inkedSdl += !Ground(&throughSdl[i]);
    }
    const double disc = 3.14159 * 85 * 85;
    EXPECT_GT(inkedDirect, 0.9 * disc) << "the disc must be drawn";
    EXPECT_NEAR(inkedDirect, inkedSdl, 0.01 * disc);
    EXPECT_LT(difference / (3.0 * disc), 1.0) << "mean difference of a channel over the disc";
  }
}

}  // namespace
}  // namespace eg
