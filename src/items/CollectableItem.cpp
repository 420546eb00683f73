#include "items/CollectableItem.h"

#include "flow/GameManager.h"
#include "platform/Scene.h"

namespace eg {

void CollectableItem::Collect(int32_t) {
  if (GameManager* gm = GameManager::Singleton) gm->AddItemToMenu(type, 0, Amount);
  GetScene().Destroy(Object());
}

}  // namespace eg
