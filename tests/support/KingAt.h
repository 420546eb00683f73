#pragma once
#include "board/King.h"
#include "board/Map.h"
#include "support/TestGame.h"

namespace eg {

// Stands the king on a grid cell, at rest, as if it had walked there.
inline void PutKing(TestGame& game, int x, int y) {
  King& king = game.king();
  king.StandOn({x, y});
  king.Object().SetPosition(
      {float(x), float(y + game.map().YDisplacement()), ChessPiece::kRestDepth});
}

}  // namespace eg
