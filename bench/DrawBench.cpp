// One frame of a crowded board drawn by the window backend: every cell with
// its tile, 40 pieces (some travelling with their lines, some counting
// down), 20 items and the top bar, with SDL's software renderer in the
// offscreen video driver. Reports the median and the worst frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ai/EnemyAi.h"
#include "art/ArtGenerator.h"
#include "board/ChessPiece.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "platform/SceneObject.h"
#include "platform/sdl/SdlBackend.h"
#include "support/SoftwareBackend.h"
#include "support/TestGame.h"

namespace eg {
namespace {

struct CrowdedBoard {
  CrowdedBoard(int width, int height) {
    TestGame::Options o;
    o.screenWidth = width;
    o.screenHeight = height;
    game = std::make_unique<TestGame>(o);
    game->StartGame();
    if (game->manager().StartGameUI) game->manager().StartGameUI->SetActive(false);
    game->ai().StopAI();
    game->ClearPieces();
    game->ClearItems();
    Fill();
  }

  void Fill() {
    static constexpr PieceType kKinds[] = {PieceType::Pawn, PieceType::Rook, PieceType::Knight,
                                           PieceType::Bishop, PieceType::Queen};
    int placed = 1;  // the king
    for (int y = 2; y < 21 && placed < 40; y += 2)
      for (int x = 0; x < 8 && placed < 40; x += 2, ++placed) {
        const int team = (x / 2 + y / 2) % 2;
        ChessPiece& p = game->Place(kKinds[placed % 5], team, x + (y / 2) % 2, y, 60, 60);
        // Every third travels for a long while (its line shows); every
        // third has arrived and counts down.
        if (placed % 3 == 0 || placed % 3 == 1) Send(p, placed % 3 == 0 ? 60.0f : 0.01f);
      }
    int items = 0;
    for (int y = 1; y < 21 && items < 20; y += 2)
      for (int x = 1; x < 8 && items < 20; x += 3, ++items)
        game->PlaceItem(CollectableType(items % 24), 5 + items, x, y);
    game->Frames(3);
  }

  void Send(ChessPiece& p, float moveTime) {
    const auto moves = game->map().GeneratePositions(p);
    if (moves.empty()) return;
    p.MoveTime = moveTime;
    const Int2 cell = moves.front().pos;
    p.Move(cell, {cell.x, cell.y + game->map().yDisplacement, 0});
  }

  std::unique_ptr<TestGame> game;
};

void DrawCrowdedBoard(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  CrowdedBoard board(width, height);
  std::unique_ptr<ArtGenerator> art;  // drawn with by the backend, so it goes after it
  SdlBackend backend;
  std::string error;
  if (!OpenSoftwareBackend(board.game->engine(), width, height, backend, art, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine& engine = board.game->engine();
  // Two frames paint and upload every sprite and bake the steady tints
  // (which happens once a tint is seen in a second frame).
  for (int warm = 0; warm < 2; ++warm) {
    backend.Draw(engine);
    backend.Present();
  }
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    backend.Draw(engine);
    backend.Present();
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["worst_ms"] = frames.back();
  // To look at what was timed: EG_DRAW_BENCH_PNG=prefix saves prefix-WxH.png.
  if (const char* prefix = std::getenv("EG_DRAW_BENCH_PNG"))
    backend.SaveScreenshot(std::string(prefix) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
}
// 449 × 972 is the window the game opens on a 1920 × 1080 display (nine
// tenths of its height, a tall phone's shape); 540 × 1170 is a larger one.
// EG_DRAW_FRAMES sets the frames timed (300), e.g. to count instructions
// under callgrind with two counts and take the difference.
int FramesTimed() {
  const char* n = std::getenv("EG_DRAW_FRAMES");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 300;
}
BENCHMARK(DrawCrowdedBoard)
    ->Args({449, 972})
    ->Args({1080, 1920})
    ->Args({1080, 2340})
    ->Args({1440, 3200})
    ->Iterations(FramesTimed())
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
