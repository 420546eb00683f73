// What a move request and an arrival mean on the board.
#include "board/MoveResolution.h"

#include "board/ChessPiece.h"
#include "board/GridCells.h"
#include "board/Map.h"
#include "items/Collectable.h"

namespace eg {

bool MoveResolution::CanMove(const Map& map, const ChessPiece& cp, Int2 desiredPos) {
  for (const Move& m : map.GeneratePositions(cp))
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
  const auto& pieces = map.ChessPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    ChessPiece* p = pieces[i].Get();
    if (!p || p == &cp || p->Pos() != pos || p->IsMoving()) continue;
    const bool byProtection = cp.GetTeam() == Team::Opponent && p->Unbreakable();
    ChessPiece& loser = byProtection ? cp : *p;
    map.OnFight.Invoke(Fight{pos, byProtection ? p : &cp, &loser, byProtection});
    map.RemoveChessPiece(loser, true);
  }
}

void MoveResolution::PickUp(Int2 pos, const ChessPiece& cp) {
  const auto& items = map.Collectables();
  for (size_t i = 0; i < items.size(); ++i) {
    Collectable* item = items[i].Get();
    if (!item || item->Pos != pos) continue;
    map.CollectItem(*item, cp.GetTeam());
  }
}

void MoveResolution::DestroyCpIfOnEnd(Int2 pos, ChessPiece& cp) {
  if (pos.y != kBottomRow) return;
  map.RemoveChessPiece(cp, false);
}

}  // namespace eg
