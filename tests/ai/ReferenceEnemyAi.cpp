/*
 * Scores each free opponent piece's legal moves against the player's possible moves and starts the
 * best one, or a wait if none scores 0 or more.
 */
#include "ai/ReferenceEnemyAi.h"

#include <cmath>
#include <vector>

#include "ai/EnemyAi.h"
#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"

namespace eg {

void ReferenceEnemyAi::DecidePass() {
  Map* map = ai_.map;
  const King* k = ai_.king.Get();
  if (!map || !k) return;
  // By index: the list may not change during a pass, but stay safe if it does.
  for (size_t i = 0; i < ai_.chessPieces.size(); ++i) {
    ChessPiece* cp = ai_.chessPieces[i].Get();
    if (!cp || cp->IsMoving() || cp->IsWaiting()) continue;
    // Listed anew for each piece, because a move begun earlier in the pass has already changed the
    // board.
    const std::vector<Move> candidates = map->GeneratePositions(*cp);
    const std::vector<Move> playerMoves = map->GeneratePlayerMoves();
    int32_t bestScore = -1;
    float bestDistance = 100000.0f;
    Int2 best{-1, -1};
    for (const Move& m : candidates) {
      int32_t score = m.value;
      // Each player's move onto the cell takes off the piece's cost again, so two threats count
      // double; pawns ignore threats.
      if (cp->Type() != PieceType::Pawn)
        for (const Move& threat : playerMoves)
          if (threat.pos == m.pos) score -= cp->Cost();
      const float dx = float(k->Pos().x - m.pos.x), dy = float(k->Pos().y - m.pos.y);
      const float d = std::sqrt(dx * dx + dy * dy);
      // Strict comparisons keep the first of equal candidates.
      if (score > bestScore) {
        bestScore = score;
        bestDistance = d;
        best = m.pos;
      } else if (score == bestScore && d < bestDistance) {
        bestDistance = d;
        best = m.pos;
      }
    }
    if (bestScore == -1)
      cp->ShowWait();
    else
      cp->Move(best, {best.x, best.y + map->YDisplacement(), -2});
  }
}

}  // namespace eg
