#include "spawning/TEST.h"

namespace eg {

void TEST::OnCreate() {
  if (!myGradient) myGradient.emplace(GetEngine());
}

}  // namespace eg
