// The player's king: its moves guide the camera, its death ends the run.
#include "board/King.h"

namespace eg {

void King::Move(Int2 cell, Int3 worldCell) {
  ChessPiece::Move(cell, worldCell);
  OnStartMove.Invoke();  // also after a refused request: the camera counts rows from it
}

void King::Die(bool) {
  if (IsDead()) {
    PlayDestroyClip();
    return;
  }
  ChessPiece::Die(false);
  OnEndGame.Invoke();  // the game flow ends the run
}

}  // namespace eg
