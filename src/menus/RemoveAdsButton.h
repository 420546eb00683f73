#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace eg {

class MainMenuManager;
class SceneObject;
class UIText;

// The menu's offer to switch ads off for good. It is granted, not sold:
// once the menu's dark points reach the cost, "AdsEnabled" is stored as
// "False" and the points stay where they are. Granted, the offer is gone,
// at this start of the menu and at every later one.
class RemoveAdsButton : public Behaviour {
 public:
  SceneObject* RemoveAdsWindow = nullptr;  // the confirmation
  int32_t cost = 0;                        // the dark points needed
  UIText* balanceText = nullptr;           // in the window: what is needed, what is held

  void OnCreate() override;
  void OnStart() override;

  // Bound to the offer's button: shows the confirmation.
  void RemoveAds();
  // The confirmation's accept button: grants the offer when the balance
  // covers the cost, else nothing happens and the window stays open.
  void Buy();
  // The confirmation's cancel button.
  void Back();

 private:
  MainMenuManager* manager = nullptr;
};

}  // namespace eg
