/*
 * Collecting raises OnCollected on the ItemMenu route, then destroys the item's object.
 */
#include "items/CollectableItem.h"

#include "engine/Scene.h"

namespace eg {

void CollectableItem::Collect(Team team) {
  OnCollected.Invoke({ItemCollected::Route::ItemMenu, type, team, Pos(), Amount()});
  GetScene().Destroy(Object());
}

}  // namespace eg
