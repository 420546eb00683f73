/*
 * Turns anchors, pivot and size into rectangles, in canvas units first and screen pixels after.
 * Each rectangle is worked out afresh from its parent's, up to the topmost one, which takes the
 * whole screen divided by the canvas scale as its parent.
 */
#include "platform/RectTransform.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace eg {

// The reference screen is matched by its tighter side, so a layout made for
// 1080 × 1920 fits whole on any shape of screen.
float Canvas::ScaleFactor() const {
  const Screen& screen = GetEngine().screen;
  if (referenceWidth <= 0 || referenceHeight <= 0) return 1;
  // A 540 × 1920 screen with a 1080 × 1920 reference gives min(0.5, 1) = 0.5. The lower bound
  // keeps divisions by the scale from meeting zero.
  return std::max(0.0001f, std::min(float(screen.width) / referenceWidth,
                                    float(screen.height) / referenceHeight));
}

Canvas* RectTransform::GetCanvas() const { return Object().GetComponentInParent<Canvas>(); }

float RectTransform::ScaleFactor() const {
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1;
}

RectTransform* RectTransform::ParentRect() const {
  for (const GameObject* o = Object().Parent(); o; o = o->Parent()) {
    // The rectangle is looked for before the canvas, so an object carrying both still serves as
    // parent.
    if (auto* rect = o->GetComponent<RectTransform>()) return rect;
    if (o->GetComponent<Canvas>()) return nullptr;
  }
  return nullptr;
}

Rect RectTransform::ParentLocalRect() const {
  if (const RectTransform* parent = ParentRect()) return parent->LocalRect();
  const Screen& screen = GetEngine().screen;
  const float scale = ScaleFactor();
  return {0, 0, float(screen.width) / scale, float(screen.height) / scale};
}

// The pivot's place before the anchored offset: the anchors' box, at the pivot.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
  const float minX = parent.x + anchorMin.x * parent.width;
  const float minY = parent.y + anchorMin.y * parent.height;
  const float maxX = parent.x + anchorMax.x * parent.width;
  const float maxY = parent.y + anchorMax.y * parent.height;
  return {minX + (maxX - minX) * pivot.x, minY + (maxY - minY) * pivot.y};
}

Rect RectTransform::LocalRect() const {
  const Rect parent = ParentLocalRect();
  // With anchors 0 and 1, a parent 1000 wide and a sizeDelta of -40, the width is 960; a centred
  // pivot without offset then puts the left edge at 500 - 480 = 20.
  const float width = (anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x;
  const float height = (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y;
  const Vec2 ref = AnchorReference(parent);
  const float pivotX = ref.x + anchoredPosition.x;
  const float pivotY = ref.y + anchoredPosition.y;
  return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

Rect RectTransform::ScreenRect() const {
  const Rect r = LocalRect();
  const float s = ScaleFactor();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vec2 RectTransform::ScreenPosition() const {
  const Rect r = ScreenRect();
  return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
}

void RectTransform::SetScreenPosition(Vec2 screen) {
  const float s = ScaleFactor();
  const Vec2 ref = AnchorReference(ParentLocalRect());
  // Undoes ScreenPosition: pixels become canvas units, then the anchor point is taken off.
  anchoredPosition = {screen.x / s - ref.x, screen.y / s - ref.y};
}

}  // namespace eg
