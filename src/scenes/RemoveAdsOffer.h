#pragma once
#include <cstdint>

namespace eg {

class MainMenuManager;
class Scene;
class SceneObject;

// The menu's remove-ads offer: its button beside the music switch and its
// confirmation window. The cost is the house ads' own business, so the game
// scene's "No more ads" promotion quotes it too (docs/items-economy.md says
// why it is what it is).
class RemoveAdsOffer {
 public:
  static constexpr int32_t kCost = 30;  // dark points held, not spent

  static void Build(Scene& scene, SceneObject& canvas);
};

}  // namespace eg
