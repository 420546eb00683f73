#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Rgba.h"
#include "engine/Vec2.h"
#include "image/PixelRect.h"
#include "draw/ScenePainter.h"
#include "draw/SceneWalk.h"
#include "backends/web/PageCanvas.h"

namespace eg {

class CanvasAtlas;
struct CanvasSprite;
class Engine;
class WorldSprite;

// Draws one scene into the game area of the canvas, by the scene walk
// both backends share. Art at rest is copied from images of its exact size
// at whole pixels, the canvas's fast path; what moves by scale or turns is
// scaled.
class CanvasDrawer : private ScenePainter {
 public:
  CanvasDrawer(PageCanvas& canvas, CanvasAtlas& atlas) : canvas_(canvas), atlas_(atlas) {}

  // The engine's active scene, over under's when there is one (a replay
  // under its viewer's controls), as one frame.
  void Draw(const Engine& engine, const PixelRect& area, const Engine* under = nullptr);

 private:
  // Where and how a sprite is copied this frame.
  struct Placed {
    int image = 0;
    int glow = 0;  // the sprite's light, added on top
    CanvasCopy copy;
    Rgba8 glowTint;
    float glowAlpha = 0;
    bool exact = false;  // whole pixels, unscaled
    bool opaque = false;  // hides what is under its rectangle
  };

  // The frame, and the world far to near.
  void Begin(const PixelRect& area) override;
  void End() override { canvas_.End(); }
  void FillBackground(Rgba colour, const std::vector<PixelRect>& rects) override;
  void StartWorld(size_t count) override { placed_.assign(count, Placed{}); }
  std::optional<PixelRect> PlaceSprite(size_t index, const WorldSprite& sprite, const SpritePlace& at) override;
  bool Place(const WorldSprite& s, const SpritePlace& at, Placed& out);
  void PlaceGlow(const WorldSprite& s, int w, int h, Placed& out);
  void DrawSprite(size_t index) override;
  void FillQuad(const Vec2 (&quad)[4], Rgba colour) override;

  // Labels: images made by the canvas in their colour, which it cannot
  // tint as it copies. One too wide is copied scaled down to its width.
  float LineHeightRatio() override { return lineHeightRatio_; }
  bool RemakesWideLabels() const override { return false; }
  std::optional<LabelSize> MakeLabel(const LabelRequest& request) override;
  void CopyLabel(float x, float y, float k, Rgba colour) override;

  // UI images.
  std::optional<UiArt> UiArtOf(const std::string& sprite) override;
  bool CopyUiExact(const UiImagePlace& image) override;
  void CopyUiScaled(const UiImagePlace& image, std::span<const SlicePiece> pieces) override;
  void CopyParts(const CanvasSprite& panel, int x, int y, Rgba8 tint, float alpha);

  PageCanvas& canvas_;
  CanvasAtlas& atlas_;
  SceneWalk walk_{*this};
  float lineHeightRatio_ = 0;
  CanvasImage label_;  // the last label made
  std::vector<Placed> placed_;  // by item of the world list, kept between frames
};

}  // namespace eg
