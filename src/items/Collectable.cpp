/*
 * Takes a collectable out of play by having its scene destroy its object.
 */
#include "items/Collectable.h"

#include "engine/Scene.h"

namespace eg {

void Collectable::Remove() { GetScene().Destroy(Object()); }

}  // namespace eg
