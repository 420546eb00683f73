// The first items and pawns of a fresh run.
#include "board/OpeningSpawn.h"

#include "board/Map.h"

namespace eg {

void OpeningSpawn::PlaceItems(Map& map) {
  map.GenerateCollectable(CollectableType::CpPawn, 1, 3, 5);
  map.GenerateCollectable(CollectableType::CpPawn, 1, 4, 5);
  map.GenerateCollectable(CollectableType::WarmGears_S, 1, 2, 4);
  map.GenerateCollectable(CollectableType::WarmBoots_S, 1, 5, 4);
}

void OpeningSpawn::PlacePawns(Map& map) {
  // Columns and world rows, left to right, in a V: the pawns on columns 3 and 4 stand lowest, on
  // row 20, the outer ones on row 22. Columns 1 and 6 get none.
  static constexpr Int2 kWorldCells[] = {{0, 22}, {2, 21}, {3, 20}, {4, 20}, {5, 21}, {7, 22}};
  for (Int2 c : kWorldCells)
    map.GenerateChessPiece(PieceType::Pawn, c.x, c.y, Team::Opponent, kPawnMoveTime, kPawnWaitTime);
}

}  // namespace eg
