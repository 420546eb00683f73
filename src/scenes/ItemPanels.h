#pragma once
#include <string>
#include <vector>

#include "types/CollectableType.h"
#include "menus/LazyPanel.h"

namespace eg {

class FortuneWheel;
class GameManager;
class MiniShop;
class PrizeDisplay;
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
  // The wheel's hidden window; while gm's shop is shown a banner on it says
  // that the shop holds the disc.
  static FortuneWheel& BuildWheel(Scene& scene, SceneObject& canvas, GameManager& gm);
  // The wheel's prize on the screen, over the wheel: a card for a moment,
  // then its picture flies to the counter or the bar it went to.
  static PrizeDisplay& BuildPrizeDisplay(Scene& scene, SceneObject& canvas, FortuneWheel& wheel,
                                         GameManager& gm);
  // The object of the shop's offer of that kind (its first, if several).
  static std::string OfferName(CollectableType type);
};

}  // namespace eg
