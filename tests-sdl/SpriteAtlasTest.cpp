// The atlas under SDL's software renderer in an offscreen window: the
// formats it uploads in, and tints baked into exact-size textures that
// must look as the renderer's own colour modulation does.
#include "backends/sdl/SpriteAtlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "SoftwareWindow.h"
#include "art/ArtGenerator.h"
#include "types/SpriteNames.h"
#include "engine/Log.h"
#include "image/CompositeImage.h"
#include "image/Resampler.h"
#include "backends/sdl/SdlCanvas.h"
#include "backends/sdl/SdlGlyphSource.h"

namespace eg {
namespace {

class SpriteAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(screen_.Open(128, 128));
    window_ = screen_.window;
    renderer_ = screen_.renderer;
    glyphs_ = std::make_unique<SdlGlyphSource>(*screen_.fonts);
    art_ = std::make_unique<ArtGenerator>(*glyphs_);
    atlas_ = std::make_unique<SpriteAtlas>(renderer_, *art_, log_);
  }
  void TearDown() override {
    atlas_.reset();
    art_.reset();
    glyphs_.reset();
    screen_.Close();
  }

  Uint32 Format(const SpriteTexture* t) const {
    Uint32 format = 0;
    SDL_QueryTexture(SpriteAtlas::TextureOf(renderer_, *t), &format, nullptr, nullptr, nullptr);
    return format;
  }

  // The texture copied with this colour modulation over a grey ground, read
  // back; blended when the modulation is see-through, as the drawer does.
  std::vector<uint8_t> Drawn(SDL_Texture* t, int w, int h, Rgba8 mod) {
    SDL_SetRenderDrawColor(renderer_, 90, 90, 90, 255);
    SDL_RenderClear(renderer_);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(t, &mode);
    if (mod.a < 255) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    const SDL_Rect dst{0, 0, w, h};
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, mode);
    std::vector<uint8_t> px(size_t(w * h) * 4);
    SDL_RenderReadPixels(renderer_, &dst, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
    return px;
  }

  SoftwareWindow screen_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // A panel as the drawer draws it: into the window's pixels where it can.
  void DrawParts(const SpriteTexture& panel, Rgba8 tint) {
    SdlCanvas canvas(renderer_);
    canvas.Begin({0, 0, 700, 600});
    SpriteAtlas::DrawParts(renderer_, canvas, panel, 0, 0, tint);
  }
  Log log_;
  std::unique_ptr<SdlGlyphSource> glyphs_;
  std::unique_ptr<ArtGenerator> art_;
  std::unique_ptr<SpriteAtlas> atlas_;
};

TEST_F(SpriteAtlasTest, OpaqueArtGoesUpInTheWindowFormatAndTheRestWithAlpha) {
  const ExactTexture tile = atlas_->Sized(sprites::Tile("meadow", 0, 0), 60, 60);
  const ExactTexture piece = atlas_->Sized(sprites::Piece("classic", false, PieceType::Queen), 55, 55);
  ASSERT_TRUE(tile.sprite && piece.sprite);
  // The window is drawn into directly: one copy of the pixels, no texture
  // until SDL is asked to copy it.
  EXPECT_TRUE(tile.sprite->pixels && piece.sprite->pixels);
  EXPECT_EQ(tile.sprite->texture, nullptr);
  EXPECT_EQ(piece.sprite->texture, nullptr);
  EXPECT_TRUE(tile.sprite->opaque);
  EXPECT_EQ(Format(tile.sprite), SDL_GetWindowPixelFormat(window_));
  EXPECT_FALSE(piece.sprite->opaque);
  EXPECT_EQ(Format(piece.sprite), Uint32(SDL_PIXELFORMAT_ARGB8888));
  EXPECT_EQ(tile.sprite->width, 60);
  EXPECT_EQ(piece.sprite->height, 55);
  EXPECT_FALSE(atlas_->Sized(sprites::Tile("meadow", 0, 0), 5000, 60).sprite) << "larger than the art";
}

TEST_F(SpriteAtlasTest, ASteadyTintIsBakedFromTheSecondFrameAndLooksAsModulation) {
  for (const std::string& name : {sprites::Tile("stone", 1, 2), sprites::Piece("royal", true, PieceType::Knight)}) {
    SCOPED_TRACE(name);
    const Rgba8 tint{222, 200, 150, 190};
    SDL_Texture* white = SpriteAtlas::TextureOf(renderer_, *atlas_->Sized(name, 50, 50).sprite);
    atlas_->NextFrame();
    const ExactTexture first = atlas_->Sized(name, 50, 50, tint);
    ASSERT_TRUE(first.sprite);
    EXPECT_FALSE(first.tinted) << "a tint seen once is modulated";
    EXPECT_EQ(SpriteAtlas::TextureOf(renderer_, *first.sprite), white);
    EXPECT_FALSE(atlas_->Sized(name, 50, 50, tint).tinted) << "nor twice in one frame";
    atlas_->NextFrame();
    const ExactTexture baked = atlas_->Sized(name, 50, 50, tint);
    ASSERT_TRUE(baked.sprite && baked.tinted);
    SDL_Texture* bakedTexture = SpriteAtlas::TextureOf(renderer_, *baked.sprite);
    EXPECT_NE(bakedTexture, white);
    const std::vector<uint8_t> a = Drawn(white, 50, 50, tint), b = Drawn(bakedTexture, 50, 50, {});
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    // The renderer rounds its modulate and blend steps apart, the bake at once:
    // a dark rim over a translucent tint may land three levels away.
    EXPECT_LE(worst, 3);
  }
}

TEST_F(SpriteAtlasTest, ATintThatChangesEveryFrameIsNeverBaked) {
  const std::string name = sprites::Piece("classic", false, PieceType::Rook);
  for (int frame = 0; frame < 20; ++frame) {
    atlas_->NextFrame();
    const ExactTexture t = atlas_->Sized(name, 40, 40, {255, 255, 255, uint8_t(250 - frame * 10)});
    ASSERT_TRUE(t.sprite);
    EXPECT_FALSE(t.tinted) << "frame " << frame;
  }
}

TEST_F(SpriteAtlasTest, TexturesDrawnThisFrameOutliveTheVariantLimit) {
  // Many steady tints of one sprite in one frame: none of the textures
  // handed out in the frame may be dropped before the next.
  const std::string name = sprites::Piece("classic", true, PieceType::Pawn);
  constexpr int kTints = 12;
  for (int frame = 0; frame < 2; ++frame) {
    atlas_->NextFrame();
    for (int k = 0; k < kTints; ++k) atlas_->Sized(name, 30, 30, {uint8_t(100 + k), 255, 255, 255});
  }
  EXPECT_GE(atlas_->VariantCount(name), size_t(kTints));
  // Later frames that use few of them let the rest go again.
  for (int frame = 0; frame < 3; ++frame) {
    atlas_->NextFrame();
    for (int k = 0; k < 3; ++k) atlas_->Sized(name, 20 + k, 20, {7, 7, 7, 255});
  }
  EXPECT_LE(atlas_->VariantCount(name), size_t(kTints));
}

// A panel drawn over grey into a target texture, read back.
std::vector<uint8_t> DrawnPanel(SDL_Renderer* renderer, int w, int h, const std::function<void()>& draw) {
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_SetRenderTarget(renderer, target);
  SDL_SetRenderDrawColor(renderer, 90, 120, 60, 255);
  SDL_RenderClear(renderer);
  draw();
  std::vector<uint8_t> px(size_t(w * h) * 4);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_DestroyTexture(target);
  return px;
}

// What a panel in parts draws, against the whole panel composed and drawn
// in one copy: the same pixels, for an opaque tint (its middle filled) and
// a see-through one (its middle tiled), baked in or modulated.
TEST_F(SpriteAtlasTest, ABigPanelWithAPlainMiddleComesInPartsThatDrawTheWholesPixels) {
  EXPECT_TRUE(atlas_->Panel("", 90, 90, 14).sprite->parts.empty()) << "a small one is whole";
  const SpriteArt art = art_->PlainFill();
  const std::vector<uint8_t> rgba = art.image.ToRgba8();
  const std::vector<uint8_t> whole = Resampler::NineSliced(rgba, art.image.Width(), art.image.Height(), art.slice, 700, 600, 14);
  for (const Rgba8 tint : {Rgba8{200, 180, 255, 255}, Rgba8{20, 30, 40, 150}}) {
    SCOPED_TRACE(int(tint.a));
    atlas_->NextFrame();
    const ExactTexture first = atlas_->Panel("", 700, 600, 14, tint);
    ASSERT_TRUE(first.sprite && !first.tinted);
    const SpriteTexture modulated = *first.sprite;  // the atlas's next call may move its variants
    atlas_->NextFrame();
    const ExactTexture baked = atlas_->Panel("", 700, 600, 14, tint);  // baked in a second frame
    ASSERT_TRUE(baked.sprite && baked.tinted);
    ASSERT_EQ(baked.sprite->parts.size(), 4u);
    EXPECT_EQ(baked.sprite->texture, nullptr);
    EXPECT_GT(baked.sprite->solid.w * baked.sprite->solid.h, 600 * 500) << "most of it is the middle";
    // The whole, with the tint multiplied in or modulated when drawn,
    // uploaded as the atlas uploads art with alpha.
    auto drawnWhole = [&](Rgba8 bake, Rgba8 mod) {
      std::vector<Uint32> argb(whole.size() / 4);
      auto mul = [](uint8_t v, uint8_t k) { return Uint32(v * k / 255); };
      for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = &whole[i * 4];
        argb[i] = mul(p[3], bake.a) << 24 | mul(p[0], bake.r) << 16 | mul(p[1], bake.g) << 8 | mul(p[2], bake.b);
      }
      SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 700, 600);
      SDL_UpdateTexture(t, nullptr, argb.data(), 700 * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
      SDL_SetTextureAlphaMod(t, mod.a);
      const std::vector<uint8_t> px = DrawnPanel(renderer_, 700, 600, [&] { SDL_RenderCopy(renderer_, t, nullptr, nullptr); });
      SDL_DestroyTexture(t);
      return px;
    };
    EXPECT_EQ(DrawnPanel(renderer_, 700, 600, [&] { DrawParts(*baked.sprite, {}); }),
              drawnWhole(tint, {}));
    EXPECT_EQ(DrawnPanel(renderer_, 700, 600, [&] { DrawParts(modulated, tint); }),
              drawnWhole({}, tint));
  }
}

// The blocker behind windows is opaque art under a see-through black: the
// board must show through it dimmed, modulated or baked, never black.
TEST_F(SpriteAtlasTest, ASeeThroughShadeOverOpaqueArtLetsTheGroundThrough) {
  const Rgba8 shade{0, 0, 0, 89};
  atlas_->NextFrame();
  const ExactTexture first = atlas_->Plain("ui:blocker", 700, 600, shade);
  ASSERT_TRUE(first.sprite && !first.tinted);
  const SpriteTexture modulated = *first.sprite;  // the atlas's next call may move its variants
  atlas_->NextFrame();
  const ExactTexture baked = atlas_->Plain("ui:blocker", 700, 600, shade);
  ASSERT_TRUE(baked.sprite && baked.tinted);
  for (const auto& [name, drawn] :
       {std::pair{"modulated", DrawnPanel(renderer_, 700, 600, [&] { DrawParts(modulated, shade); })},
        std::pair{"baked", DrawnPanel(renderer_, 700, 600, [&] { DrawParts(*baked.sprite, {}); })}}) {
    SCOPED_TRACE(name);
    for (const size_t at : {size_t(0), size_t(350 + 300 * 700), size_t(699 + 599 * 700)}) {
      const uint8_t* p = &drawn[at * 4];  // the ground is (90, 120, 60)
      EXPECT_NEAR(p[0], 90 * 166 / 255, 2);
      EXPECT_NEAR(p[1], 120 * 166 / 255, 2);
      EXPECT_NEAR(p[2], 60 * 166 / 255, 2);
    }
  }
  atlas_->NextFrame();
  const bool whiteOpaque = atlas_->Sized(sprites::Tile("meadow", 0, 0), 40, 40, shade).sprite->opaque;
  atlas_->NextFrame();
  EXPECT_FALSE(atlas_->Sized(sprites::Tile("meadow", 0, 0), 40, 40, shade).sprite->opaque)
      << "a see-through tint baked into an opaque tile is blended";
  EXPECT_TRUE(whiteOpaque) << "its white copy, modulated, is not";
}

TEST_F(SpriteAtlasTest, ExactTexturesNotDrawnForAWhileGoAndComeBackWhenAskedFor) {
  const std::string name = sprites::Tile("meadow", 1, 1);
  atlas_->Sized(name, 40, 40);
  atlas_->Sized(name, 41, 41);
  EXPECT_EQ(atlas_->VariantCount(name), 2u);
  // Idle ones are looked for every kIdleFrames frames.
  for (uint64_t f = 0; f < 2 * SpriteAtlas::kIdleFrames; ++f) {
    atlas_->NextFrame();
    atlas_->Sized(name, 41, 41);  // still drawn
  }
  EXPECT_EQ(atlas_->VariantCount(name), 1u);
  for (uint64_t f = 0; f < 2 * SpriteAtlas::kIdleFrames; ++f) atlas_->NextFrame();
  EXPECT_EQ(atlas_->VariantCount(name), 0u);
  EXPECT_TRUE(atlas_->Sized(name, 40, 40).sprite);
}

TEST_F(SpriteAtlasTest, ATextureMadeFromKeptPixelsGoesWhenNoDrawAsksForIt) {
  // A glow is an SDL copy of the picture, drawn into the window from its
  // pixels otherwise: the texture is a second copy of the same pixels.
  const std::string name = sprites::Tile("meadow", 1, 1);
  const SpriteTexture* exact = atlas_->Sized(name, 40, 40).sprite;
  ASSERT_TRUE(exact && exact->pixels);
  SDL_Texture* glow = atlas_->TextureOf(*exact);
  ASSERT_TRUE(glow);
  const std::vector<uint8_t> first = Drawn(glow, 40, 40, {});
  for (uint64_t f = 0; f < 2 * SpriteAtlas::kIdleBaseFrames; ++f) {
    atlas_->NextFrame();
    exact = atlas_->Sized(name, 40, 40).sprite;
    ASSERT_TRUE(exact);
    EXPECT_EQ(atlas_->TextureOf(*exact), glow) << "asked for each frame, it stays";
  }
  for (uint64_t f = 0; f < 2 * SpriteAtlas::kIdleBaseFrames; ++f) {
    atlas_->NextFrame();
    exact = atlas_->Sized(name, 40, 40).sprite;
  }
  ASSERT_TRUE(exact);
  EXPECT_FALSE(exact->texture) << "no draw asked for it since";
  EXPECT_TRUE(exact->pixels) << "the picture itself is still drawn";
  SDL_Texture* again = atlas_->TextureOf(*exact);
  ASSERT_TRUE(again);
  EXPECT_EQ(Drawn(again, 40, 40, {}), first);
}

TEST_F(SpriteAtlasTest, ANameNotDrawnForAMinuteGoesWithItsArtAndIsPaintedAgainWhenAskedFor) {
  // Each prize wheel is a name of its own: kept for ever, every one shown
  // in a long session would stay.
  const std::string idle = sprites::Tile("meadow", 2, 0), drawn = sprites::Tile("meadow", 0, 0);
  const std::string unknown = "nothing:at-all";
  atlas_->Sized(idle, 40, 40);
  atlas_->Sized(drawn, 40, 40);
  atlas_->Info(unknown);
  ASSERT_EQ(atlas_->Count(), 3u);
  for (uint64_t f = 0; f < SpriteAtlas::kIdleArtFrames + SpriteAtlas::kIdleFrames; ++f) {
    atlas_->NextFrame();
    atlas_->Sized(drawn, 40, 40);
  }
  EXPECT_EQ(atlas_->Count(), 2u) << "the one drawn and the placeholder stay";
  EXPECT_EQ(atlas_->VariantCount(drawn), 1u);
  EXPECT_EQ(atlas_->VariantCount(idle), 0u);
  const ExactTexture again = atlas_->Sized(idle, 40, 40);
  ASSERT_TRUE(again.sprite);
  EXPECT_TRUE(again.sprite->opaque) << "painted from the art again";
  atlas_->Info(unknown);
  size_t unknownLines = 0;
  for (const std::string& line : log_.Lines()) unknownLines += line.find("nothing:at-all") != std::string::npos;
  EXPECT_EQ(unknownLines, 1u) << "a placeholder is told of once";
}

}  // namespace
}  // namespace eg

namespace eg {
namespace {

// The ARGB pixels of an exact texture, w × h with its clear margins back.
std::vector<uint32_t> Whole(const SpriteTexture& t) {
  std::vector<uint32_t> px(size_t(t.width) * size_t(t.height), 0);
  for (int y = 0; y < t.inner.h; ++y)
    for (int x = 0; x < t.inner.w; ++x)
      px[size_t(t.inner.y + y) * size_t(t.width) + size_t(t.inner.x + x)] = t.pixels->Row(y)[x];
  return px;
}

// A shade of a look comes from the look's own pixels, not a new resample:
// bit for bit what the art resampled and tinted gives.
TEST_F(SpriteAtlasTest, AShadeOfALookIsItsPixelsTimesTheTintAsTheArtWouldGive) {
  const std::string name = sprites::Tile("stone", 1, 2);
  const Rgba8 tint{222, 200, 150, 190};
  ASSERT_TRUE(atlas_->Sized(name, 70, 70).sprite);
  atlas_->NextFrame();
  atlas_->Sized(name, 70, 70, tint);
  atlas_->NextFrame();
  const ExactTexture shade = atlas_->Sized(name, 70, 70, tint);
  ASSERT_TRUE(shade.sprite && shade.tinted && shade.sprite->pixels);
  const std::vector<uint8_t> art = art_->Generate(name).image.ToRgba8();
  const std::vector<uint8_t> sized = Resampler::Resized(art, 128, 128, 70, 70);
  const std::vector<uint32_t> got = Whole(*shade.sprite);
  auto mul = [](uint32_t v, uint32_t k) { return v * k / 255; };
  for (size_t i = 0; i < got.size(); ++i) {
    const uint8_t* p = &sized[i * 4];
    const uint32_t want = mul(p[3], tint.a) << 24 | mul(p[0], tint.r) << 16 |
                          mul(p[1], tint.g) << 8 | mul(p[2], tint.b);
    ASSERT_EQ(got[i], want) << "pixel " << i;
  }
  EXPECT_FALSE(shade.sprite->opaque) << "a see-through tint";
}

// On the worker a new size is drawn scaled at first and comes a few
// frames later, the same pixels as one made at once.
TEST_F(SpriteAtlasTest, ASizeMadeOnTheWorkerComesLaterWithTheSamePixels) {
  const std::string name = sprites::Piece("royal", true, PieceType::Knight);
  const std::vector<uint32_t> atOnce = Whole(*atlas_->Sized(name, 61, 61).sprite);
  SpriteAtlas later(renderer_, *art_, log_);
  later.MakeOnWorker();
  EXPECT_FALSE(later.Sized(name, 61, 61).sprite) << "not in the frame that asks";
  const ExactTexture* made = nullptr;
  ExactTexture found;
  for (int frame = 0; frame < 2000 && !made; ++frame) {
    SDL_Delay(1);
    later.NextFrame();
    found = later.Sized(name, 61, 61);
    if (found.sprite) made = &found;
  }
  ASSERT_TRUE(made);
  EXPECT_EQ(Whole(*made->sprite), atOnce);
  later.SetWaits(true);
  EXPECT_TRUE(later.Sized(name, 47, 47).sprite) << "made at once while a screenshot waits";
}

}  // namespace
}  // namespace eg
