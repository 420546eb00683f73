// What a row of scrolling does to the pieces and items on the board.
#include "board/BoardScroll.h"

#include <algorithm>

#include "board/ChessPiece.h"
#include "board/GridCells.h"
#include "board/Map.h"
#include "items/Collectable.h"

namespace eg {

namespace {
// It would have left at the end of its own move there, had it not been scrolled.
bool IsEnemyPawnAtTheEnd(const ChessPiece& p) {
  return p.Pos().y == kBottomRow && p.Type() == PieceType::Pawn && p.GetTeam() == Team::Opponent;
}
}  // namespace

void BoardScroll::LowerPieces(std::vector<Ref<ChessPiece>>& pieces) {
  for (auto& ref : pieces) {
    ChessPiece* p = ref.Get();
    if (!p) continue;
    p->LowerOneRow();
    if (p->Pos().y < kBottomRow || IsEnemyPawnAtTheEnd(*p)) {
      map.OnRemoveChessPiece.Invoke(*p);
      p->Die(false);
      ref.Reset();
    }
  }
  std::erase_if(pieces, [](const Ref<ChessPiece>& r) { return !r; });
}

void BoardScroll::LowerItems(std::vector<Ref<Collectable>>& items) {
  for (auto& ref : items) {
    Collectable* item = ref.Get();
    if (!item) continue;
    --item->Pos.y;
    if (item->Pos.y < kBottomRow) {
      item->Remove();
      ref.Reset();
    }
  }
  std::erase_if(items, [](const Ref<Collectable>& r) { return !r; });
}

}  // namespace eg
