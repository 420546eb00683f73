// How a helper of the board puts a new piece or item on it.
#pragma once
#include <cstdint>

#include "types/CollectableType.h"
#include "types/PieceType.h"
#include "types/Team.h"
#include "engine/Int2.h"

namespace eg {

class Collectable;

// What the spawners and a restored game ask of the board: one new piece or
// item on a grid cell, made from the board's templates, listed and, for a
// piece, attached to the board and announced, as every newcomer is. No
// test of the cell is made: the caller has chosen it.
class BoardPlacement {
 public:
  virtual void AddChessPiece(PieceType type, Int2 cell, Team team, float moveTime,
                             float waitTime) = 0;
  // nullptr when the kind has no template. A DestructibleItem takes the
  // amount, another keeps its template's.
  virtual Collectable* AddCollectable(CollectableType type, int32_t amount, Int2 cell) = 0;

 protected:
  ~BoardPlacement() = default;
};

}  // namespace eg
