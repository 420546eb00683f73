#pragma once
#include "engine/Behaviour.h"

namespace eg {

class UIText;

// The balance labels of the item shop: they follow both currencies from the
// first time the shop is shown.
class ShopBar : public Behaviour {
 public:
  UIText* DarkPoints = nullptr;
  UIText* WhitePoints = nullptr;

  void OnStart() override;
};

}  // namespace eg
