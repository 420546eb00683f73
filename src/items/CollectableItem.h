#pragma once
#include "items/Collectable.h"

namespace eg {

// An item that goes through the item bar and shop logic when collected.
class CollectableItem : public Collectable {
 public:
  explicit CollectableItem(CollectableType type) : Collectable(type) {}
  void Collect(Team team) override;
  const char* ClassName() const override { return "CollectableItem"; }
};

}  // namespace eg
