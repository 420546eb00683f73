/*
 * Carries one bar icon through a drag, from the bar's row to the pointer and then either back to
 * the bar or into use on a board cell. barPlace_ holds the drag state: OnBeginDrag sets it, OnDrag
 * and OnEndDrag do nothing without it, and it is cleared when the icon returns or is spent.
 * Initialize must come first, since a drag cannot start without nullParent.
 */
#include "items/ItemHolder.h"

#include "items/MiniShop.h"
#include "engine/Camera.h"
#include "engine/LayoutRect.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"
#include "engine/UISystem.h"

namespace eg {

void ItemHolder::Initialize(CollectableType item_, const std::string& sprite, LayoutRect* parent_,
                            LayoutRect* nullParent_) {
  item = item_;
  if (auto* image = Object().FindBehaviour<UIImage>()) image->sprite = sprite;
  parent = parent_;
  nullParent = nullParent_;
}

// The MiniShop sits on the same object as nullParent, so no separate link to it is kept.
MiniShop* ItemHolder::Bar() const {
  return nullParent ? nullParent->Object().FindBehaviour<MiniShop>() : nullptr;
}

void ItemHolder::FollowPointer(Vec2 screen) {
  if (auto* rect = Object().FindBehaviour<LayoutRect>()) rect->SetScreenPosition(screen);
}

void ItemHolder::OnBeginDrag(Vec2 screen) {
  if (!nullParent) return;
  int place = 0;
  if (MiniShop* bar = Bar()) {
    // The place must be found before the icon leaves the row: once reparented, with barPlace_
    // still -1, Icons() would not list it.
    const std::vector<ItemHolder*> icons = bar->Icons();
    for (size_t i = 0; i < icons.size(); ++i)
      if (icons[i] == this) place = int(i);
  }
  barPlace_ = place;  // kept, so that a save during the drag still lists it there
  Object().SetParent(&nullParent->Object(), false);
  FollowPointer(screen);
}

void ItemHolder::OnDrag(Vec2 screen) {
  if (IsDragged()) FollowPointer(screen);
}

void ItemHolder::ReturnToBar() {
  barPlace_ = -1;
  if (!parent) return;
  Object().SetParent(&parent->Object(), false);
  Object().MoveToLastChild();
  if (MiniShop* bar = Bar()) {
    bar->Layout();
    // The icon now stands last, so the row scrolls to its end to keep it in view.
    if (const size_t n = bar->Icons().size(); n > 0) bar->ShowIcon(n - 1);
  }
}

void ItemHolder::OnEndDrag(Vec2 screen) {
  if (!IsDragged()) return;
  Scene& scene = GetScene();
  // Every hit under the pointer is checked, so the bar is found even when another element lies
  // over it.
  for (const UIHit& hit : UISystem::HitTestAll(scene, screen))
    if (hit.tag == MiniShop::kTag) {
      ReturnToBar();
      return;
    }
  const Camera* camera = scene.MainCamera();
  MiniShop* bar = Bar();
  if (!camera || !bar || !bar->useItem) {
    ReturnToBar();
    return;
  }
  const Vec3 w = camera->ScreenToWorld({screen.x, screen.y, 0});
  // Each axis goes to its nearest whole number, so a world point at x 2.3, y 0.8 is cell 2, 1.
  const Int3 cell{RoundHalfEven(w.x), RoundHalfEven(w.y), RoundHalfEven(w.z)};
  // The icon still counts as dragged during this call, so Icons() goes on listing it until the use
  // has succeeded.
  if (!bar->useItem(item, cell)) {
    ReturnToBar();
    return;
  }
  barPlace_ = -1;
  scene.Destroy(Object());
}

}  // namespace eg
