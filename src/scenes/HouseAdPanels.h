#pragma once
#include <vector>

#include "scenes/SkinCatalog.h"

namespace eg {

class Scene;

// The house ads' full-screen panels of the game scene, on a canvas of their
// own above every other: an interstitial that promotes a skin, the item shop
// or the remove-ads offer, and a rewarded ad whose reward is a spin of the
// prize wheel.
class HouseAdPanels {
 public:
  static constexpr int kSortOrder = 10;

  // skins: the game's skin list, of which the first on sale is promoted.
  static void Build(Scene& scene, const std::vector<SkinCatalog::Entry>& skins);
};

}  // namespace eg
