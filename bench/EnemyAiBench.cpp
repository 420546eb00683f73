#include <benchmark/benchmark.h>

#include "ai/BoardPosition.h"
#include "ai/EnemyAi.h"
#include "ai/ReferenceEnemyAi.h"
#include "board/ChessPiece.h"
#include "board/Line.h"
#include "board/Map.h"
#include "platform/TweenManager.h"
#include "platform/WorldText.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// The crowded board, and a way to set every piece free again in place
// after a pass, as if its move and wait had run out, so that each timed
// pass meets the same board and the same objects.
class CrowdedBoard {
 public:
  explicit CrowdedBoard(TestGame& game) : game_(game) {
    game.StartGame();
    BoardPosition::Crowded().LayOut(game);
    game.engine().time.timeScale = 0;  // no spawning, no tweens running
    for (const auto& ref : game.map().ChessPieces())
      saved_.push_back({ref, ref->Pos, ref->Object().Position(), ref->Object().LocalScale()});
  }

  void SetFree() {
    TweenManager& tweens = game_.engine().tweens;
    for (const Saved& s : saved_) {
      ChessPiece& p = *s.piece;
      p.StopRoutines();
      tweens.Kill(p.Object());
      if (p.text) {
        tweens.Kill(p.text->Object());
        p.text->Object().SetActive(false);
      }
      p.DestroyLine();
      p.Pos = p.OldPos = s.cell;
      p.IsMoving = p.IsWaiting = false;
      p.Object().SetPosition(s.world);
      p.Object().SetLocalScale(s.scale);
    }
    game_.Frames(1);  // takes the lines away
    game_.sounds().Clear();  // the recorder would grow with every pass
  }

 private:
  struct Saved {
    Ref<ChessPiece> piece;
    Int2 cell;
    Vec3 world;
    Vec3 scale;
  };
  TestGame& game_;
  std::vector<Saved> saved_;
};

template <class Pass>
void TimePass(benchmark::State& state, Pass pass) {
  TestGame game;
  CrowdedBoard board(game);
  size_t moved = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.SetFree();
    state.ResumeTiming();
    pass(game);
    state.PauseTiming();
    moved = 0;
    for (const auto& ref : game.ai().chessPieces)
      if (ref && ref->IsMoving) ++moved;
    state.ResumeTiming();
  }
  state.counters["enemies"] = double(game.ai().chessPieces.size());
  state.counters["moved"] = double(moved);
}

void BM_EnemyAiPass(benchmark::State& state) {
  TimePass(state, [](TestGame& game) { game.ai().DecidePass(); });
}
BENCHMARK(BM_EnemyAiPass)->Unit(benchmark::kMicrosecond);

void BM_ReferenceEnemyAiPass(benchmark::State& state) {
  TimePass(state, [](TestGame& game) { ReferenceEnemyAi(game.ai()).DecidePass(); });
}
BENCHMARK(BM_ReferenceEnemyAiPass)->Unit(benchmark::kMicrosecond);

void BM_GeneratePlayerMoves(benchmark::State& state) {
  TestGame game;
  CrowdedBoard board(game);
  size_t count = 0;
  for (auto _ : state) {
    const std::vector<Move> moves = game.map().GeneratePlayerMoves();
    count = moves.size();
    benchmark::DoNotOptimize(moves.data());
  }
  state.counters["moves"] = double(count);
}
BENCHMARK(BM_GeneratePlayerMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
