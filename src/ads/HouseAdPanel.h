#pragma once
#include <cstddef>
#include <vector>

#include "engine/Behaviour.h"

namespace eg {

class HouseAdProvider;
class LayoutRect;
class SceneObject;
class UIText;

// The full-screen panels of the house ads in the game scene, and the
// clock of the house provider: it hands the provider every frame's real
// time and its buttons' presses, and shows what the provider says. With
// another provider installed it stays hidden and does nothing.
class HouseAdPanel : public Behaviour {
 public:
  SceneObject* interstitialWindow = nullptr;  // a shade over the screen, with its panel
  std::vector<SceneObject*> promotions;       // an interstitial shows one, in turn
  UIText* interstitialCountdown = nullptr;
  SceneObject* closeButton = nullptr;  // shown once the countdown has run
  SceneObject* rewardedWindow = nullptr;
  UIText* rewardedCountdown = nullptr;
  LayoutRect* rewardedProgress = nullptr;  // fills from left to right

  void OnCreate() override;
  void OnFrame() override;

  // Bound to the buttons.
  void Close();
  void Click();

  // What the provider shows.
  void ShowInterstitial(size_t promotion);
  void ShowRewarded();
  void ShowCountdown(double secondsLeft, double seconds);
  void Hide();

 private:
  HouseAdProvider* Provider() const;
};

}  // namespace eg
