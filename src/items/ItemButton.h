// One offer of the item shop.
#pragma once
#include <cstdint>
#include <string>

#include "types/CollectableType.h"
#include "items/ShopOffer.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace eg {

class UIText;

// A buy button of the shop: one kind at a fixed price, paid in WhitePoints
// (in DarkPoints for Gold). A press raises OnClick; the game charges the
// price and hands the item on.
class ItemButton : public Behaviour {
 public:
  CollectableType type = CollectableType::None;
  int32_t cost = 0;
  int32_t amount = 0;  // for the kinds that act at once: Gold's WhitePoints
  UIText* amountText = nullptr;
  UIText* costText = nullptr;

  Event<const ItemButton&> OnClick;

  bool PaidInDarkPoints() const { return ShopOffer{type, cost, amount}.PaidInDarkPoints(); }
  // The price shows red while the balance it is paid from falls short.
  void ShowBalances(int32_t whitePoints, int32_t darkPoints);
  void OnStart() override;
  void Click();
  // The texts the labels show.
  static std::string CostText(int32_t cost);
  static std::string AmountText(int32_t amount);  // empty below 1
};

}  // namespace eg
