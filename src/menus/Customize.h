#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace eg {

class CustomizationItem;
class MainMenuManager;
class SceneObject;
class UIImage;
class UIText;

// The skin screen, a panel of the menu scene: one offer per skin, a
// confirmation before a purchase, the previews of the chosen piece and tile
// skins, and the balance. Ownership and choice live in the preferences.
class Customize : public Behaviour {
 public:
  UIText* darkPoints = nullptr;
  SceneObject* buyCustomizationWindow = nullptr;
  UIText* buyCustomizationTxt = nullptr;
  // Under the question: the balance, and what is missing when it is short.
  UIText* buyBalanceTxt = nullptr;
  UIImage* buyConfirmImage = nullptr;  // greyed while the balance is short
  MainMenuManager* mmm = nullptr;
  UIImage* cpImage = nullptr;
  UIImage* mapImage = nullptr;
  int32_t itemToBuyIndex = 0;
  std::vector<CustomizationItem*> items;
  SceneObject* itemsContainer = nullptr;

  // When the screen is first shown.
  void OnStart() override;

  void BuyWindow(const std::string& id);
  void Select(CustomizationItem& item);
  void Buy();
  void Back();
  void QuitCustomization();
  // Shows each offer as owned or not, after the full reset of the menu.
  void RefreshOwnership();

  bool IsOwned(const CustomizationItem& item) const;
  bool IsSelected(const CustomizationItem& item) const;

 private:
  void ShowBalance(int32_t value);
  // What the confirmation says of the balance against the offer's price.
  void ShowCover(const CustomizationItem& offer);
};

}  // namespace eg
