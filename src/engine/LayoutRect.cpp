/*
 * Works out UI rectangles from anchors, offsets and sizes by walking up through the parent
 * rectangles to the screen. Everything stays in canvas units until ScreenRect multiplies by the
 * scale factor. Nothing is cached, so a change to an ancestor or to the screen shows at the next
 * call.
 */
#include "engine/LayoutRect.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace eg {

// The reference screen is matched by its tighter side, so a layout made for
// 1080 × 1920 fits whole on any shape of screen.
float Canvas::ScaleFactor() const {
  const Screen& screen = GetEngine().screen;
  if (referenceWidth <= 0 || referenceHeight <= 0) return 1;
  // The floor keeps later divisions by the scale finite when the screen has no size.
  return std::max(0.0001f, std::min(float(screen.width) / referenceWidth,
                                    float(screen.height) / referenceHeight));
}

Canvas* LayoutRect::GetCanvas() const { return Object().FindBehaviourUpward<Canvas>(); }

float LayoutRect::ScaleFactor() const {
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1;
}

LayoutRect* LayoutRect::ParentRect() const {
  for (const SceneObject* o = Object().Parent(); o; o = o->Parent()) {
    // The rectangle is looked for first, so an object with both a rectangle and a canvas still
    // counts as the parent.
    if (auto* rect = o->FindBehaviour<LayoutRect>()) return rect;
    if (o->FindBehaviour<Canvas>()) return nullptr;
  }
  return nullptr;
}

Rect LayoutRect::ParentLocalRect() const {
  if (const LayoutRect* parent = ParentRect()) return parent->LocalRect();
  const Screen& screen = GetEngine().screen;
  const float scale = ScaleFactor();
  // A 540 × 1200 screen with the default reference has scale 0.5, so the root is 1080 × 2400
  // units.
  return {0, 0, float(screen.width) / scale, float(screen.height) / scale};
}

// The pivot's place before the anchored offset: the anchors' box, at the pivot.
Vec2 LayoutRect::AnchorReference(const Rect& parent) const {
  const float minX = parent.x + anchorMin.x * parent.width;
  const float minY = parent.y + anchorMin.y * parent.height;
  const float maxX = parent.x + anchorMax.x * parent.width;
  const float maxY = parent.y + anchorMax.y * parent.height;
  return {minX + (maxX - minX) * pivot.x, minY + (maxY - minY) * pivot.y};
}

Rect LayoutRect::LocalRect() const {
  const Rect parent = ParentLocalRect();
  // With both anchors equal the size is extraSize alone. With anchors 0 and 1 in a parent 1080
  // wide, an extraSize.x of -40 gives 1040.
  const float width = (anchorMax.x - anchorMin.x) * parent.width + extraSize.x;
  const float height = (anchorMax.y - anchorMin.y) * parent.height + extraSize.y;
  const Vec2 ref = AnchorReference(parent);
  const float pivotX = ref.x + offset.x;
  const float pivotY = ref.y + offset.y;
  return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

Rect LayoutRect::ScreenRect() const {
  const Rect r = LocalRect();
  const float s = ScaleFactor();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vec2 LayoutRect::ScreenPosition() const {
  const Rect r = ScreenRect();
  return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
}

void LayoutRect::SetScreenPosition(Vec2 screen) {
  const float s = ScaleFactor();
  const Vec2 ref = AnchorReference(ParentLocalRect());
  // Inverts LocalRect, where the pivot is the reference plus the offset; the element's size plays
  // no part.
  offset = {screen.x / s - ref.x, screen.y / s - ref.y};
}

}  // namespace eg
