#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Rgba.h"
#include "engine/Vec2.h"
#include "image/PixelRect.h"
#include "image/Rgba8.h"
#include "draw/WorldDrawList.h"
#include "backends/sdl/SdlCanvas.h"

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace eg {

class Engine;
class FontLibrary;
class WorldLine;
class LayoutRect;
class PixelView;
class Scene;
class SpriteAtlas;
class WorldSprite;
class TextCache;
class UIImage;
class UIText;
class WorldText;
struct SpriteTexture;
struct TextTexture;
struct UiPlace;

// Draws one scene into the game area: the camera's background, the world
// drawables far to near, then the UI back to front. It draws what the
// scene holds as it is; how a thing should look is the game's business.
class SceneDrawer {
 public:
  // Out of line: the SDL_Rect buffer needs the complete type to be built and freed.
  SceneDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& texts, FontLibrary& fonts);
  ~SceneDrawer();

  void Draw(const Engine& engine, const PixelRect& area);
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
  // A cached text and the scale it is copied at.
  struct SizedText {
    TextTexture* tex = nullptr;
    float k = 1;
  };
  void PlaceWorld(const std::vector<WorldDrawList::Item>& items, const PixelView& v);
  void FillBackground(Rgba bg);
  bool Place(const WorldSprite& s, const PixelView& v, Placed& out);
  void DrawSprite(const Placed& p);
  void DrawLine(const WorldLine& l, const PixelView& v);
  void DrawWorldText(const WorldText& t, const PixelView& v);
  SizedText WorldTextAt(const WorldText& t, float points);
  void DrawUi(const Scene& scene);
  void DrawImage(const UIImage& image, const LayoutRect& rt);
  // An exact-size texture at its box, turned by angle degrees about the
  // box's centre, tint what is not in its pixels yet.
  void DrawExact(const SpriteTexture& exact, const PixelRect& box, double angle, Rgba8 tint);
  void DrawText(const UIText& text, const LayoutRect& rt);
  void CopyText(TextTexture& tex, const SDL_FRect& dst, Rgba color);
  void DrawSliced(const SpriteTexture& tex, const UiPlace& at, float corner);
  void FillRects(const std::vector<PixelRect>& rects);
  void Tint(SDL_Texture* t, Rgba c, bool opaqueArt = false);
  void Tint(SDL_Texture* t, Rgba8 c, bool opaqueArt = false);

  SDL_Renderer* renderer_;
  SdlCanvas canvas_;
  SpriteAtlas& atlas_;
  TextCache& texts_;
  FontLibrary& fonts_;
  PixelRect area_;
  // Kept between frames to spare allocations.
  WorldDrawList world_;
  std::vector<Placed> placed_;  // by item
  std::vector<PixelRect> covers_, rects_;
  std::vector<SDL_Rect> sdlRects_;
};

}  // namespace eg
