#include "ai/EnemyAi.h"

#include <algorithm>
#include <cmath>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "engine/Scene.h"

namespace eg {

void EnemyAi::OnStart() {
  map = GetScene().FindFirst<Map>(true);
  if (map) {
    Ref<EnemyAi> self(this);
    map->OnRemoveChessPiece.Add([self](ChessPiece& cp) {
      if (self) self->RemoveChessPiece(cp);
    });
    map->OnAddChessPiece.Add([self](ChessPiece& cp) {
      if (self) self->AddChessPiece(cp);
    });
  }
  king = GetScene().FindFirst<King>(true);
}

void EnemyAi::AddChessPiece(ChessPiece& cp) {
  if (cp.GetTeam() == Team::Opponent) chessPieces.emplace_back(&cp);
}

void EnemyAi::RemoveChessPiece(ChessPiece& cp) {
  if (cp.GetTeam() != Team::Opponent) return;
  auto it = std::find_if(chessPieces.begin(), chessPieces.end(),
                         [&](const Ref<ChessPiece>& r) { return r.Raw() == &cp; });
  if (it != chessPieces.end()) chessPieces.erase(it);
}

void EnemyAi::StartAI() { StartRoutine(RandomMove()); }

void EnemyAi::StopAI() { StopRoutines(); }

Routine EnemyAi::RandomMove() {
  for (;;) {
    DecidePass();
    co_await WaitRealSeconds{waitTime};
  }
}

void EnemyAi::DecidePass() {
  const King* k = king.Get();
  if (!map || !k) return;
  index_.Build(*map);
  threats_.Reset();
  MeasureFrom(k->Pos());
  for (size_t i = 0; i < chessPieces.size(); ++i) {
    ChessPiece* cp = chessPieces[i].Get();
    if (!cp || cp->IsMoving() || cp->IsWaiting()) continue;
    const Int2 from = cp->Pos();
    Int2 best;
    if (!Choose(*cp, best)) {
      cp->ShowWait();
    } else {
      const Int3 world = map->GridToPos(best);
      // The board would check the move against its lists, which the index
      // has just answered for; a piece off those lists is left to the board.
      if (cp->HasOnMove() && index_.EntryOf(*cp) != OccupancyIndex::kNone)
        cp->StartMove(best, world);
      else
        cp->Move(best, world);
    }
    if (cp->Pos() != from) Follow(*cp);  // one that stays changed nothing
  }
}

namespace {

// Weighs each candidate as the rules find it: the value captured, less the
// piece's cost for every player's move onto the cell, nearer the king
// breaking ties, the first found winning a full tie.
struct CandidateScore {
  const ThreatMap* threats;  // null: threats do not count
  const std::vector<float>& kingDistance;
  int32_t cost;
  int32_t bestScore = -1;
  float bestDistance = 100000.0f;
  int32_t best = OccupancyIndex::kNone;

  void Look(int32_t) {}
  [[gnu::always_inline]] void Push(int32_t cell, int32_t value) {
    int32_t score = value;
    if (threats) score -= cost * threats->At(cell);
    const float d = kingDistance[size_t(cell)];
    if (score > bestScore || (score == bestScore && d < bestDistance)) {
      bestScore = score;
      bestDistance = d;
      best = cell;
    }
  }
};

}  // namespace

bool EnemyAi::Choose(const ChessPiece& cp, Int2& best) {
  // Pawns ignore threats, so they need no count of them.
  const bool penalized = cp.Type() != PieceType::Pawn;
  if (penalized) threats_.Refresh(index_);
  CandidateScore score{penalized ? &threats_ : nullptr, kingDistance_, cp.Cost()};
  index_.GenerateMoves(cp.Type(), cp.Pos(), cp.GetTeam(), score);
  if (score.bestScore == -1) return false;
  best = index_.PosOf(score.best);
  return true;
}

// The king mostly stands where it stood for the last pass: the distances
// are kept until it or the window changes.
void EnemyAi::MeasureFrom(Int2 kingCell) {
  const Int2 window{index_.Width(), index_.Height()};
  if (!kingDistance_.empty() && kingCell == measuredFrom_ && window == measuredWindow_) return;
  measuredFrom_ = kingCell;
  measuredWindow_ = window;
  kingDistance_.resize(size_t(index_.CellCount()));
  for (int32_t y = 0; y < index_.Height(); ++y)
    for (int32_t x = 0; x < index_.Width(); ++x) {
      const float dx = float(kingCell.x - x), dy = float(kingCell.y - y);
      kingDistance_[size_t(index_.CellOf({x, y}))] = std::sqrt(dx * dx + dy * dy);
    }
}

// A piece that started moving holds its target and has left its cell.
void EnemyAi::Follow(const ChessPiece& moved) {
  if (index_.Follow(moved, threats_.Touched()) && moved.GetTeam() != Team::Opponent)
    threats_.Reset();  // one of the player's own pieces: its moves changed too
  if (&moved == king.Raw()) MeasureFrom(moved.Pos());
}

}  // namespace eg
