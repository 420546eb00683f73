#pragma once
#include <string>
#include <vector>

#include "types/CollectableType.h"
#include "menus/LazyPanel.h"

namespace eg {

class FortuneWheel;
class GameManager;
class MiniShop;
class Scene;
class SceneObject;

// The game scene's item interface, built from the "shop" and "wheel"
// resources: the item bar along the bottom edge with the shop's button, the
// shop panel, and the prize wheel.
class ItemPanels {
 public:
  static MiniShop& BuildBar(Scene& scene, SceneObject& canvas, GameManager& gm);
  // The shop's hidden window, with what it sells read into gm.shopOffers;
  // ShopParts make its balances, offers and close button in it.
  static SceneObject& BuildShop(Scene& scene, SceneObject& canvas, GameManager& gm);
  static std::vector<LazyPanel::Part> ShopParts(GameManager& gm);
  static FortuneWheel& BuildWheel(Scene& scene, SceneObject& canvas);
  // The object of the shop's offer of that kind (its first, if several).
  static std::string OfferName(CollectableType type);
};

}  // namespace eg
