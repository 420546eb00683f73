#pragma once
#include <vector>

#include "engine/Rgba.h"
#include "image/PixelRect.h"
#include "draw/WorldDrawList.h"
#include "backends/web/PageCanvas.h"

namespace eg {

class CanvasAtlas;
class Engine;
class LayoutRect;
class PixelView;
class Scene;
class UIImage;
class UIText;
class WorldLine;
class WorldSprite;
class WorldText;
struct CanvasSprite;
struct UiPlace;

// Draws one scene into the game area of the canvas: the camera's
// background, the world drawables far to near, then the UI back to front.
// Art at rest is copied from images of its exact size at whole pixels,
// the canvas's fast path; what moves by scale or turns is scaled.
class CanvasDrawer {
 public:
  CanvasDrawer(PageCanvas& canvas, CanvasAtlas& atlas) : canvas_(canvas), atlas_(atlas) {}

  void Draw(const Engine& engine, const PixelRect& area);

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
  void PlaceWorld(const std::vector<WorldDrawList::Item>& items, const PixelView& v);
  void FillBackground(Rgba bg);
  bool Place(const WorldSprite& s, const PixelView& v, Placed& out);
  void PlaceGlow(const WorldSprite& s, int w, int h, Placed& out);
  void DrawSprite(const Placed& p);
  void DrawLine(const WorldLine& l, const PixelView& v);
  void DrawWorldText(const WorldText& t, const PixelView& v);
  void DrawUi(const Scene& scene);
  void DrawImage(const UIImage& image, const LayoutRect& rt);
  void DrawSliced(const CanvasSprite& sprite, const UiPlace& at, float corner, Rgba tint);
  void DrawText(const UIText& text, const LayoutRect& rt);
  // A label's image at (x, y), scaled by k unless that is about 1.
  void CopyText(const CanvasImage& image, float x, float y, float k, float alpha);

  PageCanvas& canvas_;
  CanvasAtlas& atlas_;
  PixelRect area_;
  float lineHeightRatio_ = 0;
  // Kept between frames to spare allocations.
  WorldDrawList world_;
  std::vector<Placed> placed_;  // by item
  std::vector<PixelRect> covers_, rects_;
};

}  // namespace eg
