/*
 * Keeps an item's amount, shows it in a label for the kinds that display one, and on collecting
 * raises OnCollected on the UseOnCell route before destroying the object.
 */
#include "items/DestructibleItem.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/WorldText.h"

namespace eg {

void DestructibleItem::Initialize(int32_t amount) {
  SetAmount(amount);
  // The amount is already stored, so OnCollected carries it even when no label shows it.
  if (!ShowsAmount(type) || !text) return;
  text->Object().SetActive(true);
  text->text = std::to_string(amount);
}

void DestructibleItem::Collect(Team team) {
  OnCollected.Invoke({ItemCollected::Route::UseOnCell, type, team, Pos(), Amount()});
  GetScene().Destroy(Object());
}

std::string DestructibleItem::LabelText() const {
  if (!text || !text->Object().ActiveFlag()) return {};
  return text->text;
}

}  // namespace eg
