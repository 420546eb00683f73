#pragma once
#include "engine/Behaviour.h"
#include "engine/Vec2.h"

namespace eg {

class Canvas;

// A layout rectangle's anchors, the offset of its pivot, its size beyond
// the anchors' box and its pivot, to set in one go.
struct LayoutPlace {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
};

// The layout rectangle of a UI element, relative to the nearest ancestor
// with a rectangle (or to its canvas). Offsets and sizes are in canvas
// units; a canvas scales them to screen pixels.
class LayoutRect : public Behaviour {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 offset{0, 0};
  Vec2 extraSize{100, 100};

  // Helpers for building layouts.
  void Place(const LayoutPlace& place) {
    anchorMin = place.anchorMin;
    anchorMax = place.anchorMax;
    offset = place.position;
    extraSize = place.size;
    pivot = place.pivot;
  }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  void Stretch() {  // fill the parent
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    extraSize = {0, 0};
    offset = {0, 0};
  }

  Rect ScreenRect() const;      // screen pixels
  Vec2 ScreenPosition() const;  // the pivot, in screen pixels
  void SetScreenPosition(Vec2 screen);
  float ScaleFactor() const;  // canvas units to pixels
  LayoutRect* ParentRect() const;
  Canvas* GetCanvas() const;

 private:
  Rect LocalRect() const;  // canvas units, in the canvas's space
  Rect ParentLocalRect() const;
  Vec2 AnchorReference(const Rect& parent) const;
};

// The root of a UI tree: its rectangle is the whole screen.
class Canvas : public Behaviour {
 public:
  float referenceWidth = 1080;
  float referenceHeight = 1920;
  int sortOrder = 0;  // higher is drawn later, on top
  float ScaleFactor() const;
  DrawnAs Drawn() const override { return DrawnAs::UiCanvas; }
};

}  // namespace eg
