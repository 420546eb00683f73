#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace eg {

class UIText;

// The balance labels of the item shop: they follow both currencies from the
// first time the shop is shown. The game hears OnFirstShown and shows the
// balances from then on.
class ShopBar : public Behaviour {
 public:
  UIText* DarkPoints = nullptr;
  UIText* WhitePoints = nullptr;

  Event<ShopBar&> OnFirstShown;

  void OnStart() override;
  void ShowDarkPoints(int32_t value);
  void ShowWhitePoints(int32_t value);
};

}  // namespace eg
