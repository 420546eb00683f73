// What a move request and an arrival mean on the board.
#include "board/MoveResolution.h"

#include "board/BoardLists.h"
#include "board/BoardView.h"
#include "board/ChessPiece.h"
#include "board/GridCells.h"
#include "items/Collectable.h"

namespace eg {

bool MoveResolution::CanMove(const BoardView& view, const ChessPiece& cp, Int2 desiredPos) {
  for (const Move& m : view.Moves(cp))
    if (m.pos == desiredPos) return true;
  return false;
}

void MoveResolution::EndCpMove(Int2 pos, ChessPiece& cp) {
  Capture(pos, cp);
  if (cp.GetTeam() == Team::Opponent) return;  // the opponent never picks up items
  PickUp(pos, cp);
}

// Removing an entry shifts the next one into its place, and the scan goes on
// past it, as it always has; the move rules never put two pieces there.
void MoveResolution::Capture(Int2 pos, ChessPiece& cp) {
  const auto& pieces = lists_.ChessPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    ChessPiece* p = pieces[i].Get();
    if (!p || p == &cp || p->Pos() != pos || p->IsMoving()) continue;
    const bool byProtection = cp.GetTeam() == Team::Opponent && p->Unbreakable();
    ChessPiece& loser = byProtection ? cp : *p;
    onFight_.Invoke(Fight{pos, byProtection ? p : &cp, &loser, byProtection});
    lists_.RemoveChessPiece(loser, true);
  }
}

void MoveResolution::PickUp(Int2 pos, const ChessPiece& cp) {
  const auto& items = lists_.Collectables();
  for (size_t i = 0; i < items.size(); ++i) {
    Collectable* item = items[i].Get();
    if (!item || item->Pos() != pos) continue;
    lists_.CollectItem(*item, cp.GetTeam());
  }
}

void MoveResolution::DestroyCpIfOnEnd(Int2 pos, ChessPiece& cp) {
  if (pos.y != kBottomRow) return;
  lists_.RemoveChessPiece(cp, false);
}

}  // namespace eg
