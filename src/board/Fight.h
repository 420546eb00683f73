// A fight on a cell, as an arrival settles it.
#pragma once
#include "engine/Int2.h"

namespace eg {

class ChessPiece;

// Raised by the board just before the loser leaves it. The winner is the
// arriving piece that took the cell, or, when byProtection is set, the
// player's piece that had just arrived there and was still protected, so
// the arriving enemy died instead.
struct Fight {
  Int2 cell;  // grid cell
  const ChessPiece* winner = nullptr;
  const ChessPiece* loser = nullptr;
  bool byProtection = false;
};

}  // namespace eg
