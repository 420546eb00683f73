#pragma once
#include <functional>

#include "ai/EnemyAi.h"
#include "board/ChessPiece.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "support/TestGame.h"

namespace eg {

// A started game where nothing moves on its own: no opening spawn, the
// opponent stopped (it still listens to the board), no items, only the king,
// at (4, 1), on the board, and the start window closed so that presses reach
// the board.
inline void StartQuietBoard(TestGame& game) {
  game.StartGame();
  if (SceneObject* window = game.manager().Ui().StartGameUI) window->SetActive(false);
  game.manager().StopRoutines();
  game.ai().StopAI();
  game.ClearPieces();
  game.ClearItems();
}

// Runs frames of dt seconds until done() holds; answers the frames it took,
// or -1 when it never held within limit frames.
inline int FramesUntil(TestGame& game, const std::function<bool()>& done, double dt = 1.0 / 60,
                       int limit = 100000) {
  for (int n = 0; n < limit; ++n) {
    if (done()) return n;
    game.engine().Frame(dt);
  }
  return done() ? limit : -1;
}

// Sends cp to a grid cell through its own Move, as the pointer would.
inline void MoveTo(Map& map, ChessPiece& cp, Int2 cell) { cp.Move(cell, map.GridToPos(cell)); }
inline void QueueTo(Map& map, ChessPiece& cp, Int2 cell) {
  cp.QueueMove(cell, map.GridToPos(cell));
}

}  // namespace eg
