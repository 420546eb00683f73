// The board's lists as the movement rules see them.
#include "board/BoardView.h"

#include "board/BoardLists.h"
#include "board/ChessPiece.h"
#include "board/Tile.h"
#include "board/TileGrid.h"
#include "items/Collectable.h"

namespace eg {

// Answers the movement rules' questions about cells straight from the board's lists and tiles,
// keeping no copy, so each answer reflects the board at the time of the call. The move listings
// pass this view to GeneratePositions along with the piece's type, cell and team.
int BoardView::Width() const { return size_.x; }

int BoardView::Height() const { return size_.y; }

bool BoardView::IsWalkable(Int2 c) const {
  const Tile* t = tiles_.At(c.x, c.y);
  // A cell without a tile counts as not walkable.
  return t && t->IsWalkable();
}

CellView BoardView::LookAt(Int2 c, Team team) const {
  CellView v;
  for (const auto& ref : lists_.ChessPieces()) {
    const ChessPiece* p = ref.Get();
    // Pos is a moving piece's target, so it occupies the cell it is heading for, not the one it
    // left.
    if (!p || p->Pos() != c) continue;
    (p->GetTeam() == team ? v.friendHere : v.enemyHere) = true;
    v.captureValue = p->Cost();
  }
  for (const auto& ref : lists_.Collectables())
    if (const Collectable* item = ref.Get(); item && item->Pos() == c) v.itemHere = true;
  return v;
}

std::vector<Move> BoardView::Moves(const ChessPiece& cp) const {
  std::vector<Move> moves;
  move_rules::GeneratePositions(*this, cp.Type(), cp.Pos(), cp.GetTeam(), moves);
  return moves;
}

std::vector<Move> BoardView::PlayerMoves() const {
  std::vector<Move> moves;
  for (const auto& ref : lists_.ChessPieces()) {
    const ChessPiece* p = ref.Get();
    if (!p || p->GetTeam() == Team::Opponent) continue;
    move_rules::GeneratePositions(*this, p->Type(), p->Pos(), p->GetTeam(), moves);
  }
  return moves;
}

}  // namespace eg
