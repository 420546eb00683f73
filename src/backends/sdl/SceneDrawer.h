#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Rgba.h"
#include "engine/Vec2.h"
#include "image/FrameDamage.h"
#include "image/ImageTurn.h"
#include "image/PixelRect.h"
#include "image/Rgba8.h"
#include "draw/ScenePainter.h"
#include "draw/SceneWalk.h"
#include "backends/sdl/SdlCanvas.h"

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;

namespace eg {

class CompositeImage;
class Engine;
class FontLibrary;
class SpriteAtlas;
class WorldSprite;
class TextCache;
struct PanelPart;
struct SpriteTexture;
struct TextTexture;

// Draws one scene into the game area of the window, by the scene walk
// both backends share: it paints what the walk hands it with SDL, and
// straight into the window's pixels where SDL's software renderer draws.
// How a thing should look is the game's business.
//
// What the walk hands over is first listed as the frame's parts, then
// drawn. Where the window keeps its pixels from one frame to the next (SDL's
// software renderer drawing into the window), only the damage is drawn
// again: the rectangles where this frame's parts differ from the last's
// (FrameDamage); a board standing still under a panel costs nothing.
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
  // The next frame is drawn whole: what the window holds is not the last frame.
  void Invalidate() { whole_ = true; }
  // The last frame's parts painted again, whole (what drawing only its
  // damage must have given).
  void RepaintWhole();
  // Also drawn again next frame, in the game area's pixels (what was drawn
  // over the scene there).
  void Damage(const PixelRect& r) { extra_.push_back(r); }
  // Whether the last frame was drawn whole, and else the rectangles drawn
  // again (in the game area's pixels; none when nothing changed).
  bool DrewWhole() const { return drewWhole_; }
  // The last frame was drawn with every picture it asked for, none still
  // being made; and how many frames ago the scene came.
  bool AllThere() const;
  // Whether the scene came within kNewFor: its frames may do without a
  // text not made yet, as they are shown once complete (see
  // SdlBackend::StepFrame).
  bool SceneIsNew() const;
  static constexpr std::chrono::milliseconds kNewFor{500};
  const std::vector<PixelRect>& Damaged() const { return damaged_; }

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
  // One part of the frame, drawn later.
  struct Part {
    enum class Kind : uint8_t { Fill, Copy, Solid, Turn, SdlFill, SdlCopy };
    Kind kind = Kind::Fill;
    // Fill, Solid: the rectangle; Copy: the picture's upper left corner and
    // the w × h of it drawn.
    PixelRect at{};
    Rgba8 colour{};      // Fill's and SdlFill's colour; Copy's, Solid's, Turn's and SdlCopy's tint
    uint32_t pixel = 0;  // Solid's ARGB
    bool opaqueArt = false;
    int blend = 0;                          // SdlFill's and SdlCopy's SDL_BlendMode
    const CompositeImage* image = nullptr;  // Copy's and Turn's
    TurnPlace turn{};
    // SdlFill: its rectangles in rects_; SdlCopy: the texture, the part of
    // it copied (all when from.w is 0), its place, turn and mirroring.
    uint32_t first = 0, count = 0;
    SDL_Texture* texture = nullptr;
    PixelRect from{};
    float x = 0, y = 0, w = 0, h = 0;
    double angle = 0;
    bool centred = true;  // turned about its centre, else about (cx, cy)
    float cx = 0, cy = 0;
    int flip = 0;
  };

  // The frame, and the world far to near.
  void Begin(const PixelRect& area) override;
  void End() override;
  void FillBackground(Rgba colour, const std::vector<PixelRect>& rects) override;
  void StartWorld(size_t count) override { placed_.assign(count, Placed{}); }
  std::optional<PixelRect> PlaceSprite(size_t index, const WorldSprite& sprite, const SpritePlace& at) override;
  bool Place(const WorldSprite& s, const SpritePlace& at, Placed& out);
  void DrawSprite(size_t index) override;
  void FillQuad(const Vec2 (&quad)[4], Rgba colour) override;

  // Labels: white textures with their rim, tinted as they are copied.
  float LineHeightRatio() override;
  bool RemakesWideLabels() const override { return true; }
  std::optional<LabelSize> MakeLabel(const LabelRequest& request) override;
  void CopyLabel(float x, float y, float k, Rgba colour) override;

  // UI images.
  std::optional<UiArt> UiArtOf(const std::string& sprite) override;
  bool CopyUiExact(const UiImagePlace& image) override;
  // An exact-size texture at its box, turned by angle degrees about the
  // box's centre, tint what is not in its pixels yet.
  void DrawExact(const SpriteTexture& exact, const PixelRect& box, double angle, Rgba8 tint);
  // A panel in parts at (x, y), modulated by tint as a whole texture would be.
  void DrawParts(const SpriteTexture& panel, int x, int y, Rgba8 tint);
  void CopyUiScaled(const UiImagePlace& image, std::span<const SlicePiece> pieces) override;

  // The parts as they are listed.
  void AddCopy(const CompositeImage& image, int x, int y, Rgba8 tint, bool opaqueArt,
               int w = 1 << 30, int h = 1 << 30);
  void AddSdlCopy(SDL_Texture* t, const PixelRect* from, float x, float y, float w, float h,
                  Rgba8 tint, int blend, double angle = 0, const SDL_FPoint* centre = nullptr,
                  int flip = 0);
  // The texture's blend mode for a tint: opaque art is copied without
  // blending, which would drop a see-through tint (the blocker behind
  // windows would hide the board).
  static int BlendFor(SDL_Texture* t, Rgba8 tint, bool opaqueArt);
  void AddPart(Part part);
  // What the part may change, and what it draws.
  DrawnPart Describe(const Part& part) const;
  void Paint(const Part& part);
  void PaintDamage();

  SDL_Renderer* renderer_;
  SdlCanvas canvas_;
  SpriteAtlas& atlas_;
  TextCache& texts_;
  FontLibrary& fonts_;
  SceneWalk walk_{*this};
  PixelRect area_;
  long sceneLoads_ = -1;  // the engines' count of scenes loaded at the last frame
  std::chrono::steady_clock::time_point sceneCame_;
  TextTexture* label_ = nullptr;  // the last label made
  // The frame's parts and what each was, this frame and the last; what
  // the window held then.
  std::vector<Part> parts_;
  std::vector<DrawnPart> drawn_, lastDrawn_;
  FrameDamage damage_;
  std::vector<PixelRect> damaged_, extra_;
  int64_t fallbackPixels_ = 0;  // scaled this frame for want of an exact size
  static constexpr int kFallbackShare = 16;
  bool whole_ = true;
  bool drewWhole_ = true;
  const void* lastSurface_ = nullptr;
  PixelRect lastArea_;
  // Kept between frames to spare allocations.
  std::vector<Placed> placed_;  // by item of the world list
  std::vector<PixelRect> rects_;
  std::vector<SDL_Rect> sdlRects_;
};

}  // namespace eg
