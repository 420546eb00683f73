// The player's king: its moves guide the camera, its death ends the run.
#pragma once
#include "board/ChessPiece.h"

namespace eg {

// The player's king: its moves are announced to the camera, and its death
// is announced to the game flow, which ends the run.
class King : public ChessPiece {
 public:
  Event<> OnStartMove;
  Event<> OnEndGame;

  void Move(Int2 cell, Int3 worldCell) override;
  void Die(bool killedInFight) override;
};

}  // namespace eg
