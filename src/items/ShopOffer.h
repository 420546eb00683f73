#pragma once
#include <cstdint>

#include "types/CollectableType.h"

namespace eg {

// One offer of the item shop: a kind at a price, paid in WhitePoints (in
// DarkPoints for Gold); the amount matters to the kinds that act at once
// (Gold's WhitePoints, a Teleport's score).
struct ShopOffer {
  CollectableType type = CollectableType::None;
  int32_t cost = 0;
  int32_t amount = 0;

  bool PaidInDarkPoints() const { return type == CollectableType::Gold; }
};

}  // namespace eg
