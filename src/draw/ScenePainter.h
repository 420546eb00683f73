#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "draw/ScreenPlacement.h"
#include "engine/Rgba.h"
#include "engine/Vec2.h"
#include "image/PixelRect.h"

namespace eg {

class WorldSprite;

// A label to make: a text at a whole size, wrapped at `wrap` pixels (0:
// at "\n" only), its lines aligned 0 left, 1 centre, 2 right, with a black
// rim `rim` pixels wide round the letters, in `colour` (a painter that
// tints as it copies makes it white and takes the colour at the copy).
struct LabelRequest {
  const std::string& text;
  int size = 0;
  bool bold = false;
  int wrap = 0;
  int align = 1;
  int rim = 0;
  Rgba colour;
};

// A label as made, in pixels.
struct LabelSize {
  int width = 0;
  int height = 0;
};

// The art a UI image is drawn from: its size and nine-slice corner.
struct UiArt {
  int width = 0;
  int height = 0;
  int slice = 0;
};

// A UI image on the screen this frame.
struct UiImagePlace {
  const std::string& sprite;  // empty: the plain fill
  UiPlace at;
  Rgba colour;
  float corner = 0;  // a sliced picture's corners on the screen, in pixels
  float angle = 0;   // degrees, clockwise on the screen, about the box's centre
  bool sliced = false;
};

// What a backend paints with. The scene walk (SceneWalk) decides what is
// drawn, where and in which order; the painter makes and copies its
// system's images and fills. A frame: Begin; every world sprite placed
// (StartWorld, PlaceSprite); FillBackground; the world far to near
// (DrawSprite, FillQuad, labels); the UI back to front; End. Pixels are of
// the game area, origin upper left, y down.
class ScenePainter {
 public:
  virtual ~ScenePainter() = default;

  // The game area in the drawable's pixels.
  virtual void Begin(const PixelRect& area) = 0;
  virtual void End() {}
  // The camera's background, opaque, where nothing opaque is copied over it.
  virtual void FillBackground(Rgba colour, const std::vector<PixelRect>& rects) = 0;

  // The frame's world list holds `count` drawables; sprites go by their
  // index in it.
  virtual void StartWorld(size_t count) = 0;
  // Sprite `index`, placed before anything is drawn: the whole pixels it
  // hides, when it is copied opaque and unscaled there.
  virtual std::optional<PixelRect> PlaceSprite(size_t index, const WorldSprite& sprite,
                                               const SpritePlace& at) = 0;
  virtual void DrawSprite(size_t index) = 0;
  // The band of a line.
  virtual void FillQuad(const Vec2 (&quad)[4], Rgba colour) = 0;

  // The font's line height over its size.
  virtual float LineHeightRatio() = 0;
  // Whether a world label wider than it may be is made again at the size
  // that fits (sharper) rather than the label made scaled down.
  virtual bool RemakesWideLabels() const = 0;
  // The label made, or found made: its size; none when it cannot be made.
  // CopyLabel copies the last one made.
  virtual std::optional<LabelSize> MakeLabel(const LabelRequest& request) = 0;
  // Its upper left corner at whole pixels (x, y), scaled by k.
  virtual void CopyLabel(float x, float y, float k, Rgba colour) = 0;

  // The art of a UI image's sprite (empty: the plain fill); none without.
  virtual std::optional<UiArt> UiArtOf(const std::string& sprite) = 0;
  // The image made at the exact size of its box and copied unscaled;
  // false when there is none for it.
  virtual bool CopyUiExact(const UiImagePlace& image) = 0;
  // The art scaled into the box instead: piece by piece when sliced, else
  // whole and turned by the angle.
  virtual void CopyUiScaled(const UiImagePlace& image, std::span<const SlicePiece> pieces) = 0;
};

}  // namespace eg
