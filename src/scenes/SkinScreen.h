#pragma once
#include <vector>

#include "scenes/SkinCatalog.h"

namespace eg {

class Customize;
class Scene;
class SceneObject;

// Builds the skin screen of the menu scene: the previews of the chosen
// skins, one offer per skin with pictures drawn from the skin itself, the
// balance and the buy confirmation. Element names carry the skin's id:
// "<id>BuyButton", "<id>SelectButton", "<id>InUse".
class SkinScreen {
 public:
  static Customize& Build(Scene& scene, SceneObject& canvas,
                          const std::vector<SkinCatalog::Entry>& skins);
};

}  // namespace eg
