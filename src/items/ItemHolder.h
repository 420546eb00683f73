// One icon of the item bar: the player drags it onto the board to use it.
#pragma once
#include <string>

#include "types/CollectableType.h"
#include "engine/Behaviour.h"
#include "engine/UIButton.h"
#include "engine/Vec2.h"

namespace eg {

class LayoutRect;
class MiniShop;

// An icon of the item bar, one use of one item. A drag lifts it out of the
// bar's row; dropped on the bar it goes back to the bar's end, dropped
// anywhere else it asks the bar to use its item on the cell under the
// pointer, and is spent when that worked.
class ItemHolder : public Behaviour, public UIDragHandler {
 public:
  void Initialize(CollectableType item, const std::string& sprite, LayoutRect* parent,
                  LayoutRect* nullParent);
  CollectableType Item() const { return item; }
  // Lifted out of the bar by a drag now going on.
  bool IsDragged() const { return barPlace_ >= 0; }
  // While dragged: its place in the bar when the drag began.
  int BarPlace() const { return barPlace_; }

  void OnBeginDrag(Vec2 screen) override;
  void OnDrag(Vec2 screen) override;
  void OnEndDrag(Vec2 screen) override;

 private:
  void ReturnToBar();
  void FollowPointer(Vec2 screen);
  MiniShop* Bar() const;

  LayoutRect* parent = nullptr;      // the bar's row of icons
  LayoutRect* nullParent = nullptr;  // the bar itself: the icon hangs there while dragged
  CollectableType item = CollectableType::None;
  int barPlace_ = -1;
};

}  // namespace eg
