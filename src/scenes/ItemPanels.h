#pragma once

namespace eg {

class GameManager;
class Scene;
class SceneObject;

// The game scene's item interface, built from the "shop" and "wheel"
// resources: the item bar along the bottom edge with the shop's button, the
// shop panel, and the prize wheel.
class ItemPanels {
 public:
  static void BuildBar(Scene& scene, SceneObject& canvas, GameManager& gm);
  static void BuildShop(Scene& scene, SceneObject& canvas, GameManager& gm);
  static void BuildWheel(Scene& scene, SceneObject& canvas);
};

}  // namespace eg
