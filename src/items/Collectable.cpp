/*
 * Takes an item away by destroying its object, without raising OnCollected.
 */
#include "items/Collectable.h"

#include "platform/Scene.h"

namespace eg {

void Collectable::Remove() { GetScene().Destroy(Object()); }

}  // namespace eg
