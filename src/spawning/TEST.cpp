#include "spawning/TEST.h"

namespace eg {

void TEST::Awake() {
  if (!myGradient) myGradient.emplace(GetEngine());
}

}  // namespace eg
