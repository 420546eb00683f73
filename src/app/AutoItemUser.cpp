#include "app/AutoItemUser.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "app/AutoMoveChooser.h"
#include "board/ChessPiece.h"
#include "board/EffectSquare.h"
#include "board/Map.h"
#include "board/Tile.h"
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

// The offer decides which points pay for it, and a cost equal to the points held is still payable.
bool CanPay(const GameManager& gm, const ShopOffer& offer) {
  return (offer.PaidInDarkPoints() ? gm.DarkPoints() : gm.WhitePoints()) >= offer.cost;
}

bool IsBomb(CollectableType kind) {
  const std::optional<ItemEffect> effect = EffectOf(kind);
  return effect && effect->operation == ItemEffect::Operation::Bomb;
}

// The cells given that an enemy stands on, not on its way: a square's
// sweeps pass over a travelling piece.
std::vector<Int2> Standing(const Map& map, const std::vector<Int2>& cells) {
  std::vector<Int2> standing;
  for (const auto& ref : map.ChessPieces())
    if (const ChessPiece* p = ref.Get();
        p && !p->IsDead() && p->GetTeam() == Team::Opponent && !p->IsMoving() &&
        std::find(cells.begin(), cells.end(), p->Pos()) != cells.end())
      standing.push_back(p->Pos());
  return standing;
}

// The centre, on the board and no higher than highestRow, of the square of
// limit that holds the most of cells, with how many it holds.
std::pair<Int2, int32_t> BestCover(const Map& map, const std::vector<Int2>& cells, int32_t limit,
                                   int32_t highestRow) {
  std::pair<Int2, int32_t> best{{-1, -1}, 0};
  const int32_t reach = EffectSquare{{0, 0}, limit}.Reach();
  for (Int2 cell : cells)
    for (int32_t dx = -reach; dx <= reach; ++dx)
      for (int32_t dy = -reach; dy <= reach; ++dy) {
        const Int2 centre{cell.x + dx, cell.y + dy};
        if (centre.x < 0 || centre.x >= map.Width() || centre.y < 0 || centre.y > highestRow)
          continue;
        const EffectSquare square{centre, limit};
        const auto held = int32_t(
            std::count_if(cells.begin(), cells.end(), [&](Int2 c) { return square.Holds(c); }));
        if (held > best.second) best = {centre, held};
      }
  return best;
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
    // A wheel that is up but cannot be spun yet means no click at all, so the shop is not opened
    // meanwhile.
    return std::nullopt;
  }
  return ShopClick(gm);
}

// A visit buys a bomb first when the bar holds none, for the king's
// danger; else what was bought least so far among the affordable offers,
// the dearer first, so every kind gets its turn over a long run.
std::optional<std::string> AutoItemUser::ShopClick(GameManager& gm) {
  const MiniShop* bar = gm.BottomBar();
  const std::vector<ItemHolder*> held = bar ? bar->Icons() : std::vector<ItemHolder*>{};
  const size_t icons = held.size();
  const bool bombHeld =
      std::any_of(held.begin(), held.end(), [](const ItemHolder* i) { return IsBomb(i->Item()); });
  // The rank of an offer: smaller is first.
  const auto rank = [&](const ShopOffer& o) {
    return std::tuple(bombHeld || !IsBomb(o.type), bought_[o.type], -o.cost);
  };
  const ShopOffer* pick = nullptr;
  for (const ShopOffer& offer : gm.shopOffers)
    if (CanPay(gm, offer) && (!pick || rank(offer) < rank(*pick))) pick = &offer;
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
  const std::vector<ItemHolder*> icons = bar.Icons();
  const auto bombs = std::count_if(icons.begin(), icons.end(),
                                   [](const ItemHolder* i) { return IsBomb(i->Item()); });
  for (const ItemHolder* icon : icons) {
    if (icon->IsDragged() || !icon->Object().ActiveInTree()) continue;
    if (IsBomb(icon->Item()) && bombs <= kBombsKept) continue;
    const std::optional<Int2> cell = TargetFor(map, icon->Item(), highestRow);
    if (!cell) continue;
    const Vec2 c = icon->Object().FindBehaviour<LayoutRect>()->ScreenRect().Center();
    return Drag{{c.x, c.y, 0}, *cell};
  }
  return std::nullopt;
}

std::optional<AutoItemUser::Drag> AutoItemUser::RescueToUse(const Map& map, const MiniShop& bar,
                                                            int32_t highestRow,
                                                            const AutoMoveChooser::Danger& danger) {
  std::optional<Drag> best;
  int32_t bestWorth = 0;
  for (const ItemHolder* icon : bar.Icons()) {
    if (icon->IsDragged() || !icon->Object().ActiveInTree()) continue;
    const std::optional<Rescue> rescue = RescueFor(map, icon->Item(), highestRow, danger);
    if (!rescue || rescue->worth <= bestWorth) continue;
    bestWorth = rescue->worth;
    const Vec2 c = icon->Object().FindBehaviour<LayoutRect>()->ScreenRect().Center();
    best = Drag{{c.x, c.y, 0}, rescue->cell};
  }
  return best;
}

// A bomb that takes the attackers standing by is the surest; a new piece in
// their line next; a freeze makes their move slower, time for the king to run.
std::optional<AutoItemUser::Rescue> AutoItemUser::RescueFor(const Map& map, CollectableType kind,
                                                            int32_t highestRow,
                                                            const AutoMoveChooser::Danger& danger) {
  if (IsPieceKind(kind)) {
    const std::optional<Int2> cell = BlockingCell(map, highestRow, danger);
    return cell ? std::optional<Rescue>(Rescue{*cell, 60}) : std::nullopt;
  }
  const std::optional<ItemEffect> effect = EffectOf(kind);
  if (!effect) return std::nullopt;
  const bool bomb = effect->operation == ItemEffect::Operation::Bomb;
  if (!bomb && effect->modifier < kFreezeModifier) return std::nullopt;  // warmth
  const auto [centre, held] =
      BestCover(map, Standing(map, danger.attackers), effect->effectLimit, highestRow);
  if (held == 0) return std::nullopt;
  const int32_t side = EffectSquare{centre, effect->effectLimit}.Side();
  return Rescue{centre, bomb ? 100 * held - side : 20 * held + (effect->isGearModifier ? 0 : 5)};
}

// A free cell between the king and an attacker along its line, where a new
// piece of the player's leaves fewer enemies reaching the king.
std::optional<Int2> AutoItemUser::BlockingCell(const Map& map, int32_t highestRow,
                                               const AutoMoveChooser::Danger& danger) {
  const Int2 k = danger.king;
  for (Int2 a : danger.attackers) {
    const int32_t dx = (a.x > k.x) - (a.x < k.x), dy = (a.y > k.y) - (a.y < k.y);
    if (std::abs(a.x - k.x) <= 1 && std::abs(a.y - k.y) <= 1) continue;  // nothing between
    if (a.x != k.x && a.y != k.y && std::abs(a.x - k.x) != std::abs(a.y - k.y)) continue;  // a leap
    for (Int2 c{k.x + dx, k.y + dy}; c != a; c = {c.x + dx, c.y + dy}) {
      const Tile* tile = c.y >= 0 && c.y <= highestRow ? map.TileAt(c.x, c.y) : nullptr;
      if (!tile || !tile->IsWalkable() || !map.IsPosEmpty(c.x, c.y)) continue;
      if (AutoMoveChooser::AttackersAfter(map, k, c, c).size() < danger.attackers.size()) return c;
    }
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
  if (warm) return KingStandingStill(map, highestRow);
  return BestSquare(map, effect->effectLimit, false, highestRow);
}

// Warmth is for the king above all: its pace is the run's. The square's
// sweeps pass over a piece on its way, so only while it stands.
std::optional<Int2> AutoItemUser::KingStandingStill(const Map& map, int32_t highestRow) {
  for (const auto& ref : map.ChessPieces())
    if (const ChessPiece* p = ref.Get(); p && p->GetTeam() == Team::Player &&
                                         p->Type() == PieceType::King && Resting(*p) &&
                                         p->Pos().y >= 0 && p->Pos().y <= highestRow)
      return p->Pos();
  return std::nullopt;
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
