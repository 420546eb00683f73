// A spawn table held for editing in a scene setup.
#pragma once
#include <optional>

#include "platform/Behaviour.h"
#include "spawning/CustomScore.h"

namespace eg {

// Holds a spawn table for editing in a scene setup; does nothing itself.
// The table needs the engine, so it is made when the object is complete.
class TEST : public Behaviour {
 public:
  void OnCreate() override;

  std::optional<CustomScore> myGradient;
};

}  // namespace eg
