// A spawn table held for editing in a scene setup.
#include "spawning/TEST.h"

namespace eg {

void TEST::OnCreate() {
  if (!myGradient) myGradient.emplace(GetEngine());
}

}  // namespace eg
