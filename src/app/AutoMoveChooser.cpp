#include "app/AutoMoveChooser.h"

#include <algorithm>
#include <cstdlib>

#include "board/BoardView.h"
#include "board/ChessPiece.h"
#include "board/Map.h"
#include "board/MoveRules.h"
#include "items/Collectable.h"

namespace eg {

namespace {

constexpr Team kPlayer = Team::Player;
constexpr Team kEnemy = Team::Opponent;
constexpr int32_t kKingClimb = 30;
constexpr int32_t kOpenWay = 4;
constexpr int32_t kFlee = 1000;
constexpr int32_t kItem = 10;  // a bar item, now that items do something
constexpr int32_t kSaveTheKing = 500;
// A player's piece below this row when the board scrolls is lost.
constexpr int32_t kScrollSafeRow = 4;

// The board as it would be with one player's piece moved from vacated to cell.
struct WhatIfView {
  BoardView board;
  Int2 cell;
  Int2 vacated;

  int Width() const { return board.Width(); }
  int Height() const { return board.Height(); }
  bool IsWalkable(Int2 c) const { return board.IsWalkable(c); }
  CellView LookAt(Int2 c, Team team) const {
    if (c == cell) {
      CellView v;
      (team == kPlayer ? v.friendHere : v.enemyHere) = true;
      return v;
    }
    if (c == vacated) return {};
    return board.LookAt(c, team);
  }
};

bool IsResting(const ChessPiece& p) { return !p.IsMoving() && !p.IsWaiting() && !p.IsDead(); }

// An enemy still travelling to c takes whatever waits there when it lands.
bool EnemyHeadingFor(const Map& map, Int2 c) {
  for (const auto& ref : map.ChessPieces())
    if (const ChessPiece* p = ref.Get();
        p && p->GetTeam() == kEnemy && p->IsMoving() && p->Pos() == c)
      return true;
  return false;
}

// What the item on a cell is worth collecting: what gold and teleports pay,
// a fixed worth for the rest.
int32_t ItemWorth(const Map& map, Int2 c) {
  for (const auto& ref : map.Collectables()) {
    const Collectable* item = ref.Get();
    if (!item || item->Pos != c) continue;
    const CollectableType kind = item->Type();
    if (kind == CollectableType::Gold || kind == CollectableType::Teleport)
      return kItem / 2 + std::min(item->Amount, 40);
    return kind == CollectableType::None ? 0 : kItem;
  }
  return 0;
}

bool HasPiece(const Map& map, Int2 c) {
  for (const auto& ref : map.ChessPieces())
    if (const ChessPiece* p = ref.Get(); p && p->Pos() == c) return true;
  return false;
}

}  // namespace

std::vector<Int2> AutoMoveChooser::Attackers(const Map& map, Int2 cell, Int2 vacated) {
  const WhatIfView view{map.View(), cell, vacated};
  std::vector<Int2> attackers;
  std::vector<Move> reach;
  for (const auto& ref : map.ChessPieces()) {
    const ChessPiece* e = ref.Get();
    if (!e || e->GetTeam() != kEnemy || e->IsDead() || e->Pos() == cell) continue;
    reach.clear();
    move_rules::GeneratePositions(view, e->Type(), e->Pos(), kEnemy, reach);
    for (const Move& m : reach)
      if (m.pos == cell) {
        attackers.push_back(e->Pos());
        break;
      }
  }
  return attackers;
}

int32_t AutoMoveChooser::OpenWaysUp(const Map& map, Int2 from, Int2 vacated) {
  int32_t open = 0;
  for (int dx = -1; dx <= 1; ++dx) {
    const Int2 c{from.x + dx, from.y + 1};
    if (c.x < 0 || c.x >= map.Width() || c.y >= map.Height()) continue;
    if (!map.View().IsWalkable(c) || HasPiece(map, c)) continue;
    if (!Attacked(map, c, vacated)) ++open;
  }
  return open;
}

std::optional<int32_t> AutoMoveChooser::Value(const Map& map, const ChessPiece& piece, Int2 to,
                                              int32_t captured, int32_t itemWorth,
                                              const Situation& s) {
  const bool safe = !Attacked(map, to, piece.Pos());
  const bool threatened = Attacked(map, piece.Pos(), piece.Pos());
  const int32_t dy = to.y - piece.Pos().y;
  int32_t v = itemWorth;
  if (piece.Type() == PieceType::King) {
    if (!safe) return std::nullopt;  // the run ends with the king
    v += captured + kKingClimb * dy;
    v += kOpenWay * (OpenWaysUp(map, to, piece.Pos()) - OpenWaysUp(map, piece.Pos(), piece.Pos()));
    if (threatened) v += kFlee;
    return v;
  }
  for (Int2 a : s.kingAttackers)
    if (a == to) v += kSaveTheKing;
  if (!safe) return v + captured - piece.Cost();  // worth it only for a good trade
  v += captured;
  if (threatened) v += piece.Cost();
  // Keep up with the king: pieces left low are lost to the next scroll.
  if (piece.Pos().y < kScrollSafeRow + 2)
    v += 10 * dy;
  else if (to.y <= s.kingRow + 5)
    v += 2 * dy;
  else
    v -= 2 * std::abs(dy);
  if (to.y < kScrollSafeRow && piece.Pos().y >= kScrollSafeRow) v -= 20;
  return v;
}

std::optional<AutoMoveChooser::Choice> AutoMoveChooser::Choose(const Map& map) {
  Situation s;
  for (const auto& ref : map.ChessPieces())
    if (const ChessPiece* p = ref.Get();
        p && p->GetTeam() == kPlayer && p->Type() == PieceType::King) {
      s.kingRow = p->Pos().y;
      s.kingAttackers = Attackers(map, p->Pos(), p->Pos());
    }
  std::optional<Choice> best;
  for (const auto& ref : map.ChessPieces()) {
    ChessPiece* p = ref.Get();
    if (!p || p->GetTeam() != kPlayer || !IsResting(*p)) continue;
    for (const Move& m : map.GeneratePositions(*p)) {
      if (m.value > 0 && EnemyHeadingFor(map, m.pos)) continue;
      const auto v = Value(map, *p, m.pos, m.value, ItemWorth(map, m.pos), s);
      if (!v || *v <= 0 || (best && *v <= best->value)) continue;
      best = Choice{Ref<ChessPiece>(p), p->Pos(), m.pos, *v};
    }
  }
  return best;
}

}  // namespace eg
