/*
 * Starts a game and empties its board down to the king, waiting first so that the opening pawns
 * are there to be cleared; PutKing then places the king.
 */
#include "support/QuietBoard.h"

#include "ai/EnemyAi.h"
#include "board/King.h"
#include "board/Map.h"
#include "support/TestGame.h"

namespace eg {

void QuietBoard::Start(TestGame& game) {
  game.StartGame();
  game.Seconds(1.3);  // the opening pawns arrive after 1.25 s
  game.ai().StopAI();
  game.ClearPieces();
  game.ClearItems();
}

void QuietBoard::PutKing(TestGame& game, int x, int y) {
  King& king = game.king();
  king.pos = king.OldPos = {x, y};
  king.Object().SetPosition({float(x), float(y + game.map().yDisplacement), ChessPiece::kRestDepth});
}

}  // namespace eg
