/*
 * Shows an amount label for the kinds that have one and, on collection, passes the use straight to
 * the game manager when one exists; the item's object is destroyed either way.
 */
#include "items/DestructableItem.h"

#include "flow/GameManager.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/WorldText.h"

namespace eg {

void DestructableItem::Initialize(int32_t amount) {
  Amount = amount;
  if (!ShowsAmount(type) || !text) return;
  text->Object().SetActive(true);
  text->text = std::to_string(amount);
}

void DestructableItem::Collect(int32_t team) {
  if (GameManager* gm = GameManager::Singleton) gm->UseItem(type, team, Pos, Amount);
  GetScene().Destroy(Object());
}

std::string DestructableItem::LabelText() const {
  if (!text || !text->Object().ActiveFlag()) return {};
  return text->text;
}

}  // namespace eg
