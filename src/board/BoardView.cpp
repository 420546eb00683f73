// The board's lists as the movement rules see them.
#include "board/BoardView.h"

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "items/Collectable.h"

namespace eg {

int BoardView::Width() const { return map.width; }

int BoardView::Height() const { return map.height; }

bool BoardView::IsWalkable(Int2 c) const {
  const Tile* t = map.TileAt(c.x, c.y);
  return t && t->IsWalkable;
}

CellView BoardView::LookAt(Int2 c, Team team) const {
  CellView v;
  for (const auto& ref : map.ChessPieces()) {
    const ChessPiece* p = ref.Get();
    if (!p || p->Pos() != c) continue;
    (p->GetTeam() == team ? v.friendHere : v.enemyHere) = true;
    v.captureValue = p->Cost();
  }
  for (const auto& ref : map.Collectables())
    if (const Collectable* item = ref.Get(); item && item->Pos == c) v.itemHere = true;
  return v;
}

void BoardView::AppendMoves(const ChessPiece& cp, std::vector<Move>& out) const {
  move_rules::GeneratePositions(*this, cp.Type(), cp.Pos(), cp.GetTeam(), out);
}

void BoardView::AppendPlayerMoves(std::vector<Move>& out) const {
  for (const auto& ref : map.ChessPieces()) {
    const ChessPiece* p = ref.Get();
    if (!p || p->GetTeam() == Team::Opponent) continue;
    AppendMoves(*p, out);
  }
}

}  // namespace eg
