#pragma once
#include "engine/LayoutRect.h"
#include "engine/Rgba.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"
#include "engine/UISystem.h"
#include "engine/Vec2.h"
#include "image/PixelRect.h"

namespace eg {

class PixelView;
class WorldLine;
class WorldSprite;

// Where a world sprite lands this frame, in pixels of the game area.
struct SpritePlace {
  float x = 0, y = 0;  // its centre
  float w = 0, h = 0;  // its size, negative where mirrored
  float angle = 0;     // degrees, clockwise on the screen
  Rgba tint;           // its colour, the shade multiplied in
  // Unturned, unmirrored and unscaled: copied from a picture of its exact size.
  bool atRest = false;
  PixelRect box;  // the whole pixels it covers unscaled
  // The box it is scaled into otherwise.
  float Left() const;
  float Top() const;
};

// A UI element's rectangle, upper left origin, and the whole pixels it covers.
struct UiPlace {
  float x = 0, y = 0, w = 0, h = 0;
  PixelRect box;
};

// One of the nine pieces of a sliced picture: a part of the art and the
// box it is scaled into.
struct SlicePiece {
  PixelRect from;
  float x = 0, y = 0, w = 0, h = 0;
};

// A text made at a whole size and copied scaled by k.
struct TextScale {
  int size = 0;  // 0: too small to draw
  float k = 1;
};

// The one placement both backends draw by: the scene's drawables turned
// into screen boxes, at whole pixels where the art is copied unscaled.
class ScreenPlacement {
 public:
  // From rounded edges, so that neighbours meet without a gap or an
  // overlap whatever their fractional size.
  static PixelRect WholePixels(float left, float top, float right, float bottom);

  // False when the sprite draws nothing or lies off the screen.
  static bool Sprite(const WorldSprite& sprite, const PixelView& view, SpritePlace& out);
  // The band of a line as a quad; false when it draws nothing.
  static bool LineQuad(const WorldLine& line, const PixelView& view, Vec2 (&quad)[4]);
  // Placed even when empty (a text still shows); false then.
  static bool Ui(const LayoutRect& rect, int areaHeight, UiPlace& out);
  // A nine-sliced picture's corners on the screen: `slice` pixels of the
  // art times the UI's scale, half that for the plain fill.
  static float PanelCorner(int slice, float scale, bool plainFill);
  // The pieces of art width × height cut `slice` from each edge, into the
  // box with corners `corner` pixels (at most half the box); the empty
  // ones are left out. Returns how many.
  static int NineSlices(int width, int height, int slice, const UiPlace& at, float corner, SlicePiece (&out)[9]);

  // The UI back to front, as UISystem::DrawOrder lists it: each image and
  // text with the rectangle of its object.
  template <class OnImage, class OnText>
  static void EachUi(const Scene& scene, OnImage&& onImage, OnText&& onText) {
    for (SceneObject* o : UISystem::DrawOrder(scene)) {
      const LayoutRect* rt = o->FindBehaviour<LayoutRect>();
      if (!rt) continue;
      for (const auto& b : o->Behaviours()) {
        if (b->Drawn() == DrawnAs::UiImage) onImage(*static_cast<const UIImage*>(b.get()), *rt);
        else if (b->Drawn() == DrawnAs::UiText) onText(*static_cast<const UIText*>(b.get()), *rt);
      }
    }
  }

  // A text size rounded to whole points, coarser when large, so that a
  // growing label is not made again at every frame; the rest is scaling.
  static int QuantizedTextSize(float points);
  // Within a few percent of its made size a text is copied unscaled: the
  // difference does not show, and scaling is slow.
  static float NativeOr(float k);
  // Both of them for a text of this many points.
  static TextScale TextAt(float points);
  // The width to wrap a text in when, copied at k, it is wider than the
  // box (by more than a pixel); 0 when it fits.
  static int WrapWidth(float boxWidth, int textWidth, float k);
  // 0 left, 1 centre, 2 right.
  static int AlignIndex(TextAlign align);
  // The upper left corner, in whole pixels, of a text w × h aligned in the
  // rectangle and centred on its height.
  static Vec2 UiTextAt(const UiPlace& at, float w, float h, int align);
};

}  // namespace eg
