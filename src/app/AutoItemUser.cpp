#include "app/AutoItemUser.h"

#include <vector>

#include "app/AutoMoveChooser.h"
#include "board/ChessPiece.h"
#include "board/EffectSquare.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "items/ShopOffer.h"
#include "items/ItemEffectTable.h"
#include "items/ItemHolder.h"
#include "items/MiniShop.h"
#include "menus/FortuneWheel.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/UIButton.h"
#include "scenes/ItemPanels.h"

namespace eg {

namespace {

bool Resting(const ChessPiece& p) { return !p.IsDead() && !p.IsMoving(); }

bool CanPay(const GameManager& gm, const ShopOffer& offer) {
  return (offer.PaidInDarkPoints() ? gm.DarkPoints() : gm.WhitePoints()) >= offer.cost;
}

}  // namespace

bool AutoItemUser::WheelUp(const GameManager& gm) {
  const FortuneWheel* wheel = gm.Wheel();
  return wheel && wheel->Object().ActiveInTree();
}

std::optional<std::string> AutoItemUser::ButtonToClick(GameManager& gm) {
  if (WheelUp(gm) && !gm.ShopShown()) {
    const FortuneWheel& wheel = *gm.Wheel();
    if (!wheel.isSpinning && wheel.spinBtn && wheel.spinBtn->interactable) {
      ++counts_.spins;
      return std::string("SpinButton");
    }
    return std::nullopt;
  }
  return ShopClick(gm);
}

// A visit buys what was bought least so far among the affordable offers,
// the dearer first, so every kind gets its turn over a long run.
std::optional<std::string> AutoItemUser::ShopClick(GameManager& gm) {
  const MiniShop* bar = gm.BottomBar();
  const size_t icons = bar ? bar->Icons().size() : 0;
  const ShopOffer* pick = nullptr;
  for (const ShopOffer& offer : gm.shopOffers) {
    if (!CanPay(gm, offer)) continue;
    if (!pick || bought_[offer.type] < bought_[pick->type] ||
        (bought_[offer.type] == bought_[pick->type] && offer.cost > pick->cost))
      pick = &offer;
  }
  const double now = gm.GetEngine().time.gameClock;
  if (!gm.ShopShown()) {
    if (!pick || icons >= kFullBar || now - lastVisit_ < kShopEvery || gm.GetEngine().time.timeScale == 0)
      return std::nullopt;
    lastVisit_ = now;
    buysThisVisit_ = 0;
    return std::string("ShopButton");
  }
  if (pick && icons < kFullBar && buysThisVisit_ < kBuysAVisit) {
    ++buysThisVisit_;
    ++bought_[pick->type];
    ++counts_.purchases;
    return ItemPanels::OfferName(pick->type);
  }
  return std::string("ShopCloseButton");
}

std::optional<AutoItemUser::Drag> AutoItemUser::IconToUse(const Map& map, const MiniShop& bar,
                                                          int32_t highestRow) {
  for (const ItemHolder* icon : bar.Icons()) {
    if (icon->IsDragged() || !icon->Object().ActiveInTree()) continue;
    const std::optional<Int2> cell = TargetFor(map, icon->Item(), highestRow);
    if (!cell) continue;
    const Vec2 c = icon->Object().FindBehaviour<LayoutRect>()->ScreenRect().Center();
    return Drag{{c.x, c.y, 0}, *cell};
  }
  return std::nullopt;
}

std::optional<Int2> AutoItemUser::TargetFor(const Map& map, CollectableType kind,
                                            int32_t highestRow) {
  if (IsPieceKind(kind)) return SafeCellByTheKing(map, highestRow);
  const std::optional<ItemEffect> effect = EffectOf(kind);
  if (!effect) return std::nullopt;
  const bool warm = effect->operation != ItemEffect::Operation::Bomb &&
                    effect->modifier < kFreezeModifier;
  return BestSquare(map, effect->effectLimit, warm, highestRow);
}

// The centre, on a resting piece of the side wanted, of the square holding
// the most resting pieces of that side; the lower centre on a tie.
std::optional<Int2> AutoItemUser::BestSquare(const Map& map, int32_t limit, bool ownSide,
                                             int32_t highestRow) {
  std::vector<Int2> cells;
  for (const auto& ref : map.ChessPieces())
    if (const ChessPiece* p = ref.Get(); p && Resting(*p) &&
                                         (p->GetTeam() == Team::Player) == ownSide &&
                                         p->Pos().y >= 0 && p->Pos().y <= highestRow)
      cells.push_back(p->Pos());
  std::optional<Int2> best;
  size_t bestCount = 0;
  for (Int2 centre : cells) {
    const EffectSquare square{centre, limit};
    size_t count = 0;
    for (Int2 c : cells) count += square.Holds(c);
    if (count > bestCount || (count == bestCount && best && centre.y < best->y)) {
      bestCount = count;
      best = centre;
    }
  }
  return best;
}

std::optional<Int2> AutoItemUser::SafeCellByTheKing(const Map& map, int32_t highestRow) {
  Int2 king{-1, -1};
  for (const auto& ref : map.ChessPieces())
    if (const ChessPiece* p = ref.Get();
        p && p->GetTeam() == Team::Player && p->Type() == PieceType::King)
      king = p->Pos();
  if (king.x < 0) return std::nullopt;
  for (int32_t dy = 1; dy <= 3; ++dy)
    for (int32_t dx : {0, -1, 1, -2, 2}) {
      const Int2 c{king.x + dx, king.y + dy};
      if (c.x < 0 || c.x >= map.Width() || c.y > highestRow || !map.TileAt(c.x, c.y)) continue;
      if (map.IsPosEmpty(c.x, c.y) && !AutoMoveChooser::Attacked(map, c, c)) return c;
    }
  return std::nullopt;
}

}  // namespace eg
