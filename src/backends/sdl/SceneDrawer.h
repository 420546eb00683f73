#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Rgba.h"
#include "engine/Vec2.h"
#include "image/PixelRect.h"
#include "image/Rgba8.h"
#include "draw/ScenePainter.h"
#include "draw/SceneWalk.h"
#include "backends/sdl/SdlCanvas.h"

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace eg {

class Engine;
class FontLibrary;
class SpriteAtlas;
class WorldSprite;
class TextCache;
struct SpriteTexture;
struct TextTexture;

// Draws one scene into the game area of the window, by the scene walk
// both backends share: it paints what the walk hands it with SDL, and
// straight into the window's pixels where SDL's software renderer draws.
// How a thing should look is the game's business.
class SceneDrawer : private ScenePainter {
 public:
  // Out of line: the SDL_Rect buffer needs the complete type to be built and freed.
  SceneDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& texts, FontLibrary& fonts);
  ~SceneDrawer() override;

  // The engine's active scene, over under's when there is one (a replay
  // under its viewer's controls), as one frame.
  void Draw(const Engine& engine, const PixelRect& area, const Engine* under = nullptr);
  // Whether the last frame was drawn into the window's pixels directly.
  bool DrawsDirectly() const { return canvas_.On(); }

 private:
  // Where and how a sprite is copied this frame.
  struct Placed {
    SDL_Texture* texture = nullptr;  // null when only the kept pixels are drawn
    const CompositeImage* pixels = nullptr;  // the texture's, when kept
    SDL_Texture* glow = nullptr;  // the sprite's light, added on top
    float x = 0, y = 0, w = 0, h = 0;
    Rgba tint;
    Rgba glowTint;
    double angle = 0;
    int flip = 0;
    bool exact = false;   // whole pixels, unscaled
    bool opaqueArt = false;  // its texture is copied without blending when not see-through
    bool opaque = false;     // hides what is under its rectangle
  };

  // The frame, and the world far to near.
  void Begin(const PixelRect& area) override;
  void FillBackground(Rgba colour, const std::vector<PixelRect>& rects) override;
  void FillRects(const std::vector<PixelRect>& rects);
  void StartWorld(size_t count) override { placed_.assign(count, Placed{}); }
  std::optional<PixelRect> PlaceSprite(size_t index, const WorldSprite& sprite, const SpritePlace& at) override;
  bool Place(const WorldSprite& s, const SpritePlace& at, Placed& out);
  void DrawSprite(size_t index) override;
  void FillQuad(const Vec2 (&quad)[4], Rgba colour) override;

  // Labels: white textures with their rim, tinted as they are copied.
  float LineHeightRatio() override;
  bool RemakesWideLabels() const override { return true; }
  std::optional<LabelSize> MakeLabel(const LabelSpec& spec) override;
  void CopyLabel(float x, float y, float k, Rgba colour) override;

  // UI images.
  std::optional<UiArt> UiArtOf(const std::string& sprite) override;
  bool CopyUiExact(const UiImagePlace& image) override;
  // An exact-size texture at its box, turned by angle degrees about the
  // box's centre, tint what is not in its pixels yet.
  void DrawExact(const SpriteTexture& exact, const PixelRect& box, double angle, Rgba8 tint);
  void CopyUiScaled(const UiImagePlace& image, std::span<const SlicePiece> pieces) override;

  void Tint(SDL_Texture* t, Rgba c, bool opaqueArt = false);
  void Tint(SDL_Texture* t, Rgba8 c, bool opaqueArt = false);

  SDL_Renderer* renderer_;
  SdlCanvas canvas_;
  SpriteAtlas& atlas_;
  TextCache& texts_;
  FontLibrary& fonts_;
  SceneWalk walk_{*this};
  PixelRect area_;
  TextTexture* label_ = nullptr;  // the last label made
  // Kept between frames to spare allocations.
  std::vector<Placed> placed_;  // by item of the world list
  std::vector<PixelRect> rects_;
  std::vector<SDL_Rect> sdlRects_;
};

}  // namespace eg
