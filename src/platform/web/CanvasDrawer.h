#pragma once
#include <cstdint>
#include <vector>

#include "platform/Rgba.h"
#include "platform/image/PixelRect.h"
#include "platform/web/PageCanvas.h"

namespace eg {

class Behaviour;
class CanvasAtlas;
class Engine;
class LayoutRect;
class Scene;
class UIImage;
class UIText;
class WorldLine;
class WorldSprite;
class WorldText;
struct CanvasSprite;

// Draws one scene into the game area of the canvas: the camera's
// background, the world drawables far to near, then the UI back to front.
// Art at rest is copied from images of its exact size at whole pixels,
// the canvas's fast path; what moves by scale or turns is scaled.
class CanvasDrawer {
 public:
  CanvasDrawer(PageCanvas& canvas, CanvasAtlas& atlas) : canvas_(canvas), atlas_(atlas) {}

  void Draw(const Engine& engine, const PixelRect& area);

 private:
  enum class Kind { Sprite, Line, Text };
  struct Item {
    float z;
    uint64_t order;
    Kind kind;
    const Behaviour* what;
  };
  // Where and how a sprite is copied this frame.
  struct Placed {
    int image = 0;
    int glow = 0;  // the sprite's light, added on top
    CanvasCopy copy;
    ByteColour glowTint;
    float glowAlpha = 0;
    bool exact = false;  // whole pixels, unscaled
    bool opaque = false;  // hides what is under its rectangle
  };
  struct View {
    float cx, cy, ppu, halfW, halfH;
    float X(float wx) const { return (wx - cx) * ppu + halfW; }
    float Y(float wy) const { return halfH - (wy - cy) * ppu; }
  };
  void CollectWorld(const Scene& scene, const View& v);
  void FillBackground(Rgba bg);
  bool Place(const WorldSprite& s, const View& v, Placed& out);
  void PlaceGlow(const WorldSprite& s, int w, int h, Placed& out);
  void DrawSprite(const Placed& p);
  void DrawLine(const WorldLine& l, const View& v);
  void DrawWorldText(const WorldText& t, const View& v);
  void DrawUi(const Scene& scene);
  void DrawImage(const UIImage& image, const LayoutRect& rt);
  void DrawSliced(const CanvasSprite& sprite, float x, float y, float w, float h, float corner, Rgba tint);
  void DrawText(const UIText& text, const LayoutRect& rt);
  // A label's image at (x, y), scaled by k unless that is about 1.
  void CopyText(const CanvasImage& image, float x, float y, float k, float alpha);
  bool Visible(float x, float y, float w, float h) const;

  PageCanvas& canvas_;
  CanvasAtlas& atlas_;
  PixelRect area_;
  float lineHeightRatio_ = 0;
  // Kept between frames to spare allocations.
  std::vector<Item> items_;
  std::vector<Placed> placed_;  // by item
  std::vector<PixelRect> covers_, rects_;
};

}  // namespace eg
