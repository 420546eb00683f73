#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ai/BoardPosition.h"
#include "ai/EnemyAi.h"
#include "ai/ReferenceEnemyAi.h"
#include "board/ChessPiece.h"
#include "board/Line.h"
#include "board/Map.h"
#include "engine/TweenManager.h"
#include "engine/WorldText.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// The crowded board, and a way to set every piece free again in place
// after a pass, as if its move and wait had run out, so that each timed
// pass meets the same board and the same objects.
class CrowdedBoard {
 public:
  CrowdedBoard(TestGame& game, int32_t enemies) : game_(game) {
    game.StartGame();
    BoardPosition::Crowded(enemies).LayOut(game);
    game.engine().time.timeScale = 0;  // no spawning, no tweens running
    for (const auto& ref : game.map().ChessPieces())
      saved_.push_back({ref, ref->Pos(), ref->Object().Position(), ref->Object().LocalScale()});
  }

  void SetFree() {
    TweenManager& tweens = game_.engine().tweens;
    for (const Saved& s : saved_) {
      ChessPiece& p = *s.piece;
      p.StopRoutines();
      tweens.Kill(p.Object());
      if (p.Text()) {
        tweens.Kill(p.Text()->Object());
        p.Text()->Object().SetActive(false);
      }
      p.DestroyLine();
      p.StandOn(s.cell);
      p.SetIsMoving(false);
      p.SetIsWaiting(false);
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

// One pass timed on the steady clock alone: Google Benchmark's
// PauseTiming/ResumeTiming read the process's CPU clock too, which costs
// more than a microsecond a pair here, so the set-up between passes is
// left out of the time this way instead.
template <class Pass>
double SecondsOf(Pass pass) {
  const auto start = std::chrono::steady_clock::now();
  pass();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

size_t CountMoving(EnemyAi& ai) {
  size_t moved = 0;
  for (const auto& ref : ai.chessPieces)
    if (ref && ref->IsMoving()) ++moved;
  return moved;
}

// The opponent's pass and the literal rules' pass on the same board, in
// turn, so that both meet the same machine; the time is the opponent's,
// the ratio that of the two medians.
void BM_EnemyAiPass(benchmark::State& state) {
  TestGame game;
  CrowdedBoard board(game, int32_t(state.range(0)));
  std::vector<double> fast, reference;
  size_t moved = 0, referenceMoved = 0;
  for (auto _ : state) {
    board.SetFree();
    fast.push_back(SecondsOf([&] { game.ai().DecidePass(); }));
    state.SetIterationTime(fast.back());
    moved = CountMoving(game.ai());
    board.SetFree();
    reference.push_back(SecondsOf([&] { ReferenceEnemyAi(game.ai()).DecidePass(); }));
    referenceMoved = CountMoving(game.ai());
  }
  if (moved != referenceMoved) state.SkipWithError("the two passes moved different pieces");
  const double fastMedian = Median(fast), referenceMedian = Median(reference);
  state.counters["enemies"] = double(game.ai().chessPieces.size());
  state.counters["moved"] = double(moved);
  state.counters["median_us"] = fastMedian * 1e6;
  state.counters["reference_us"] = referenceMedian * 1e6;
  state.counters["ratio"] = referenceMedian / fastMedian;
}
BENCHMARK(BM_EnemyAiPass)->Arg(10)->Arg(40)->Arg(80)->Arg(120)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GeneratePlayerMoves(benchmark::State& state) {
  TestGame game;
  CrowdedBoard board(game, 40);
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
