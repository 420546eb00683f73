/*
 * Works out which UI element lies under the pointer and turns presses into clicks or drags.
 * DrawOrder lists the graphics back to front, and RaycastAll walks that list backwards, so hits
 * agree with what is seen. Process sends each frame to Press, Hold or Release, which share the
 * pressed control and the dragging flag. A press ends either as a drag or as a possible click, not
 * both.
 */
#include "platform/UISystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/UIButton.h"
#include "platform/UIGraphic.h"

namespace eg {

namespace {

// Parents go in before their children, so children draw on top. An inactive object cuts off its
// whole subtree, while one without a graphic is still searched for children.
void CollectGraphics(GameObject& object, std::vector<GameObject*>& out) {
  if (!object.ActiveSelf()) return;
  // RaycastAll uses both components without a null check and relies on this test.
  if (object.GetComponent<UIGraphic>() && object.GetComponent<RectTransform>())
    out.push_back(&object);
  for (GameObject* child : object.Children()) CollectGraphics(*child, out);
}

template <class T>
T* FindBehaviour(const GameObject& object) {
  for (const auto& b : object.Behaviours())
    if (auto* t = dynamic_cast<T*>(b.get())) return t;
  return nullptr;
}

// The element that handles a press on this graphic: itself or an ancestor
// with a button or a drag handler.
GameObject* ControlFor(GameObject* object) {
  for (GameObject* o = object; o; o = o->Parent())
    if (o->GetComponent<UIButton>() || FindBehaviour<UIDragHandler>(*o)) return o;
  return nullptr;
}

// Only the topmost hit counts: a panel over a button hides it, even if the panel has no control.
GameObject* TopControlAt(const Scene& scene, Vec2 at) {
  const auto hits = UISystem::RaycastAll(scene, at);
  return hits.empty() ? nullptr : ControlFor(hits.front().object);
}

}  // namespace

std::vector<GameObject*> UISystem::DrawOrder(const Scene& scene) {
  std::vector<Canvas*> canvases = scene.FindObjectsOfType<Canvas>(false);
  // Stable, so canvases with equal sortOrder keep the order in which they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<GameObject*> order;
  for (Canvas* canvas : canvases) {
    GameObject& root = canvas->Object();
    // CollectGraphics looks only at each object's own flag, so the canvas's ancestors are checked
    // here.
    if (root.ActiveInHierarchy()) CollectGraphics(root, order);
  }
  return order;
}

std::vector<UIHit> UISystem::RaycastAll(const Scene& scene, Vec2 screen) {
  std::vector<UIHit> hits;
  const auto order = DrawOrder(scene);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const auto* graphic = (*it)->GetComponent<UIGraphic>();
    if (!graphic->raycastTarget) continue;
    if ((*it)->GetComponent<RectTransform>()->ScreenRect().Contains(screen))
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
  // Stored last, so that Hold can compare with the previous frame's position.
  lastPosition_ = at;
}

void UISystem::Press(const Scene& scene, Input& input, Vec2 at) {
  pressed_.Reset();
  dragging_ = false;
  const auto hits = RaycastAll(scene, at);
  if (hits.empty()) return;
  input.MarkPressOnUi();
  pressed_ = ControlFor(hits.front().object);
  pressPosition_ = at;
}

void UISystem::Hold(Vec2 at) {
  GameObject* control = pressed_.Get();
  UIDragHandler* drag = control ? FindBehaviour<UIDragHandler>(*control) : nullptr;
  if (!drag) return;
  if (!dragging_) {
    // Measured from the press point: a move of (6, 8) is exactly 10 and starts the drag, (6, 7)
    // does not.
    if (std::hypot(at.x - pressPosition_.x, at.y - pressPosition_.y) < kDragThreshold) return;
    dragging_ = true;
    drag->OnBeginDrag(at);
    // The begin may have destroyed or hidden the element.
    if (!pressed_) return;
  }
  if (at.x != lastPosition_.x || at.y != lastPosition_.y) drag->OnDrag(at);
}

void UISystem::Release(const Scene& scene, Vec2 at) {
  GameObject* control = pressed_.Get();
  const bool wasDragging = dragging_;
  // Cleared before any callback, which therefore finds no press in progress.
  pressed_.Reset();
  dragging_ = false;
  if (!control) return;
  if (wasDragging) {
    if (auto* drag = FindBehaviour<UIDragHandler>(*control)) drag->OnEndDrag(at);
    return;
  }
  auto* button = control->GetComponent<UIButton>();
  if (!button || !button->interactable || !control->ActiveInHierarchy()) return;
  // The click needs the release over the same control; its label and background both count, as
  // ControlFor climbs from either.
  if (TopControlAt(scene, at) == control) button->onClick.Invoke();
}

// Drops a running drag without calling OnEndDrag.
void UISystem::Reset() {
  pressed_.Reset();
  dragging_ = false;
}

}  // namespace eg
