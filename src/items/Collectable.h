#pragma once
#include <cstdint>

#include "types/Team.h"
#include "types/CollectableType.h"
#include "items/ItemCollected.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Int2.h"

namespace eg {

// An item lying on a board cell. The player's pieces collect it by ending a
// move on its cell; what that does is the game flow's, told by OnCollected.
class Collectable : public Behaviour {
 public:
  explicit Collectable(CollectableType type) : type(type) {}

  Int2 Pos() const { return pos_; }
  void SetPos(Int2 cell) { pos_ = cell; }
  int32_t Amount() const { return amount_; }
  void SetAmount(int32_t amount) { amount_ = amount; }
  // Raised by Collect, before the item's object goes.
  Event<const ItemCollected&> OnCollected;

  CollectableType Type() const { return type; }

  virtual void Collect(Team team) = 0;
  virtual void Remove();
  // The class name, for the dump: "CollectableItem" or "DestructableItem".
  virtual const char* ClassName() const = 0;

 protected:
  const CollectableType type;  // the kind comes with the template

 private:
  Int2 pos_;
  int32_t amount_ = 0;
};

}  // namespace eg
