/*
 * Turns the pointer's state in each frame into button presses and drags on the graphics of the
 * active canvases. Process runs at most one of Press, Hold and Release: Press remembers the
 * control it finds, and the other two act on that control alone, wherever the pointer has moved
 * since. Hit testing walks the drawing order backwards, so what is drawn last is hit first.
 */
#include "engine/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/LayoutRect.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"

namespace eg {

namespace {

void CollectGraphics(SceneObject& object, std::vector<SceneObject*>& out) {
  if (!object.ActiveFlag()) return;
  if (object.FindBehaviour<UIGraphic>() && object.FindBehaviour<LayoutRect>())
    out.push_back(&object);
  // Children come after their parent, so they are drawn over it and hit before it.
  for (SceneObject* child : object.Children()) CollectGraphics(*child, out);
}

// The element that handles a press on this graphic: itself or an ancestor
// with a button or a drag handler.
SceneObject* ControlFor(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->Parent())
    if (o->FindBehaviour<UIButton>() || o->FindBehaviour<UIDragHandler>()) return o;
  return nullptr;
}

SceneObject* TopControlAt(const Scene& scene, Vec2 at) {
  const auto hits = UISystem::HitTestAll(scene, at);
  return hits.empty() ? nullptr : ControlFor(hits.front().object);
}

}  // namespace

std::vector<SceneObject*> UISystem::DrawOrder(const Scene& scene) {
  std::vector<Canvas*> canvases;
  for (Behaviour* b : scene.Canvases())
    if (!b->Object().IsDestroyed() && b->Object().ActiveInTree()) canvases.push_back(static_cast<Canvas*>(b));
  // Stable, so canvases with equal sortOrder keep the scene's order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<SceneObject*> order;
  for (Canvas* canvas : canvases) {
    SceneObject& root = canvas->Object();
    if (root.ActiveInTree()) CollectGraphics(root, order);
  }
  return order;
}

std::vector<UIHit> UISystem::HitTestAll(const Scene& scene, Vec2 screen) {
  std::vector<UIHit> hits;
  const auto order = DrawOrder(scene);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    // Needs no null check: CollectGraphics lets in only objects with both a graphic and a
    // LayoutRect.
    const auto* graphic = (*it)->FindBehaviour<UIGraphic>();
    if (!graphic->hitTestable) continue;
    if ((*it)->FindBehaviour<LayoutRect>()->ScreenRect().Contains(screen))
      hits.push_back({*it, (*it)->Tag()});
  }
  return hits;
}

void UISystem::Process(Scene& scene, Input& input) {
  const Vec3 p = input.PointerPosition();
  const Vec2 at{p.x, p.y};
  if (input.PressedThisFrame()) {
    Press(scene, input, at);
  } else if (input.GetPointerUp()) {
    Release(scene, at);
  } else if (input.GetPointerHeld()) {
    Hold(at);
  }
  lastPosition_ = at;
}

void UISystem::Press(const Scene& scene, Input& input, Vec2 at) {
  pressed_.Reset();
  dragging_ = false;
  const auto hits = HitTestAll(scene, at);
  if (hits.empty()) return;
  input.MarkPressOnUi();
  // Only the topmost graphic counts: one without a control leaves pressed_ empty, even with a
  // button beneath it.
  pressed_ = ControlFor(hits.front().object);
  pressPosition_ = at;
}

void UISystem::Hold(Vec2 at) {
  SceneObject* control = pressed_.Get();
  UIDragHandler* drag = control ? control->FindBehaviour<UIDragHandler>() : nullptr;
  if (!drag) return;
  if (!dragging_) {
    // A press at (100, 100) held at (106, 108) has moved exactly 10, which starts the drag.
    if (std::hypot(at.x - pressPosition_.x, at.y - pressPosition_.y) < kDragThreshold) return;
    dragging_ = true;
    drag->OnBeginDrag(at);
    // The begin may have destroyed or hidden the element.
    if (!pressed_) return;
  }
  // Process updates lastPosition_ after this call, so it still holds the previous frame's point; a
  // resting pointer sends no OnDrag.
  if (at.x != lastPosition_.x || at.y != lastPosition_.y) drag->OnDrag(at);
}

void UISystem::Release(const Scene& scene, Vec2 at) {
  SceneObject* control = pressed_.Get();
  const bool wasDragging = dragging_;
  pressed_.Reset();
  dragging_ = false;
  if (!control) return;
  if (wasDragging) {
    if (auto* drag = control->FindBehaviour<UIDragHandler>()) drag->OnEndDrag(at);
    return;
  }
  auto* button = control->FindBehaviour<UIButton>();
  if (!button || !button->interactable || !control->ActiveInTree()) return;
  // The release may be over another graphic, as long as it leads to the same control.
  if (TopControlAt(scene, at) == control) button->onPressed.Invoke();
}

void UISystem::Reset() {
  pressed_.Reset();
  dragging_ = false;
}

}  // namespace eg
