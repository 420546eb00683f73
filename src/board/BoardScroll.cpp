// What a row of scrolling does to the pieces and items on the board.
#include "board/BoardScroll.h"

#include "board/BoardLists.h"
#include "board/ChessPiece.h"
#include "board/GridCells.h"
#include "items/Collectable.h"

namespace eg {

namespace {
// It would have left at the end of its own move there, had it not been scrolled.
bool IsEnemyPawnAtTheEnd(const ChessPiece& p) {
  return p.Pos().y == kBottomRow && p.Type() == PieceType::Pawn && p.GetTeam() == Team::Opponent;
}
}  // namespace

// The pieces first, then the items, each in one pass.
void BoardScroll::LowerOneRow(BoardLists& lists) {
  lists.SweepPieces([](ChessPiece& p) {
    p.LowerOneRow();
    return p.Pos().y < kBottomRow || IsEnemyPawnAtTheEnd(p);
  });
  lists.SweepItems([](Collectable& item) {
    item.SetPos({item.Pos().x, item.Pos().y - 1});
    return item.Pos().y < kBottomRow;
  });
}

}  // namespace eg
