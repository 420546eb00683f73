#pragma once

namespace eg {

class Scene;

// The house ads' full-screen panels of the game scene, on a canvas of their
// own above every other: an interstitial that promotes a skin, the item shop
// or the remove-ads offer, and a rewarded ad whose reward is a spin of the
// prize wheel.
class HouseAdPanels {
 public:
  static constexpr int kSortOrder = 10;

  static void Build(Scene& scene);
};

}  // namespace eg
