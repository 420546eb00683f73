#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"

namespace eg {

class Customize;
class SceneObject;
class UIButton;
class UIImage;

// One offer of the skin screen: a skin for sale, bought once through the
// screen's confirmation and selectable from then on. Its select button
// lies under its buy button, so it is out of reach until the skin is owned.
class CustomizationItem : public Behaviour {
 public:
  int32_t cost = 0;  // dark points; an offer that costs nothing is owned from the start
  std::string id;    // the skin's id, and the name of its preference keys
  UIButton* buyBtn = nullptr;
  UIButton* selectBtn = nullptr;
  Customize* customize = nullptr;
  UIImage* image = nullptr;  // drawn from the skin; the screen's preview takes its sprite
  std::string itemName;
  bool isCpSprite = false;              // a piece skin, else a tile skin
  SceneObject* selectedMark = nullptr;  // shown while this skin is the chosen one

  void OnStart() override;
  void TryBuy();
  void Select();
  // Owned: the buy button goes, and the select button is in reach.
  void Active();
  // Not owned any more: the buy button covers the select button again.
  void Inactive();
  bool IsFree() const { return cost == 0; }
  void ShowSelected(bool selected);
};

}  // namespace eg
