#include <benchmark/benchmark.h>

#include "ai/BoardPosition.h"
#include "ai/EnemyAi.h"
#include "ai/ReferenceEnemyAi.h"
#include "board/ChessPiece.h"
#include "board/Map.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// One decision pass on the crowded board, laid out afresh (untimed) before
// every pass so that every enemy piece is free each time.
template <class Pass>
void TimePass(benchmark::State& state, Pass pass) {
  TestGame game;
  game.StartGame();
  const BoardPosition position = BoardPosition::Crowded();
  size_t moved = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.Frames(1);  // lets the last pass's pieces go
    position.LayOut(game);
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
  game.StartGame();
  BoardPosition::Crowded().LayOut(game);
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
