#include "ai/EnemyAi.h"

#include <algorithm>
#include <cmath>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "platform/Scene.h"

namespace eg {

void EnemyAi::Start() {
  map = GetScene().FindObjectOfType<Map>(true);
  if (map) {
    Ref<EnemyAi> self(this);
    map->OnRemoveChessPiece.Add([self](ChessPiece& cp) {
      if (self) self->RemoveChessPiece(cp);
    });
    map->OnAddChessPiece.Add([self](ChessPiece& cp) {
      if (self) self->AddChessPiece(cp);
    });
  }
  king = GetScene().FindObjectOfType<King>(true);
}

void EnemyAi::AddChessPiece(ChessPiece& cp) {
  if (cp.Team() == 1) chessPieces.emplace_back(&cp);
  if (cp.Type() != PieceType::Pawn || !map) return;
  Ref<Map> board(map);
  cp.OnEndMove.Add([board](Int2 pos, ChessPiece& piece) {
    if (board) board->DestroyCpIfOnEnd(pos, piece);
  });
}

void EnemyAi::RemoveChessPiece(ChessPiece& cp) {
  if (cp.Team() != 1) return;
  auto it = std::find_if(chessPieces.begin(), chessPieces.end(),
                         [&](const Ref<ChessPiece>& r) { return r.Raw() == &cp; });
  if (it != chessPieces.end()) chessPieces.erase(it);
}

void EnemyAi::StartAI() { StartCoroutine(RandomMove()); }

void EnemyAi::StopAI() { StopAllCoroutines(); }

Routine EnemyAi::RandomMove() {
  for (;;) {
    DecidePass();
    co_await WaitForSecondsRealtime{waitTime};
  }
}

void EnemyAi::DecidePass() {
  const King* k = king.Get();
  if (!map || !k) return;
  for (size_t i = 0; i < chessPieces.size(); ++i) {
    ChessPiece* cp = chessPieces[i].Get();
    if (!cp || cp->IsMoving || cp->IsWaiting) continue;
    const std::vector<Move> candidates = map->GeneratePositions(*cp);
    const std::vector<Move> playerMoves = map->GeneratePlayerMoves();
    int32_t bestScore = -1;
    float bestDistance = 100000.0f;
    Int2 best{-1, -1};
    for (const Move& m : candidates) {
      int32_t score = m.value;
      if (cp->Type() != PieceType::Pawn)
        for (const Move& threat : playerMoves)
          if (threat.pos == m.pos) score -= cp->Cost();
      const float dx = float(k->pos.x - m.pos.x), dy = float(k->pos.y - m.pos.y);
      const float d = std::sqrt(dx * dx + dy * dy);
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
      cp->Move(best, {best.x, best.y + map->yDisplacement, -2});
  }
}

}  // namespace eg
