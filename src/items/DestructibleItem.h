#pragma once
#include <string>

#include "items/Collectable.h"

namespace eg {

class WorldText;

// An item applied on the spot when collected; gold, ruby and teleport show
// their amount.
class DestructibleItem : public Collectable {
 public:
  explicit DestructibleItem(CollectableType type) : Collectable(type) {}
  WorldText* text = nullptr;  // inactive until Initialize shows an amount

  void Initialize(int32_t amount);
  void Collect(Team team) override;
  // The dump names the class as it was first spelt.
  static constexpr const char* kDumpClassName = "DestructableItem";
  const char* ClassName() const override { return kDumpClassName; }
  // The amount label now shown, or empty when hidden.
  std::string LabelText() const;
};

}  // namespace eg
