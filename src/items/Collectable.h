#pragma once
#include <cstdint>

#include "items/CollectableType.h"
#include "platform/Behaviour.h"
#include "platform/Int2.h"

namespace eg {

// An item lying on a board cell. The player's pieces collect it by ending a
// move on its cell.
class Collectable : public Behaviour {
 public:
  CollectableType type = CollectableType::None;
  Int2 Pos;
  int32_t Amount = 0;

  CollectableType Type() const { return type; }
  int32_t GetAmount() const { return Amount; }

  virtual void Collect(int32_t team) = 0;
  virtual void Remove();
  // The class name, for the dump: "CollectableItem" or "DestructableItem".
  virtual const char* ClassName() const = 0;
};

}  // namespace eg
