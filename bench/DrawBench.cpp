// One frame of a crowded board drawn by the window backend: every cell with
// its tile, 40 pieces (some travelling with their lines, some counting
// down), 20 items and the top bar, with SDL's software renderer in the
// offscreen video driver. Reports the median and the worst frame.
//   DrawCrowdedBoard/W/H    the board
//   DrawTurningWheel/W/H    the board under the prize wheel, its disc
//                           turning a few degrees every frame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CrowdedBoard.h"
#include "art/ArtGenerator.h"
#include "flow/GameManager.h"
#include "menus/FortuneWheel.h"
#include "engine/SceneObject.h"
#include "backends/sdl/SdlBackend.h"
#include "support/SoftwareBackend.h"

namespace eg {
namespace {

// Frames of the crowded board, before each of which beforeFrame runs.
template <class BeforeFrame>
void TimeFrames(benchmark::State& state, const char* name, BeforeFrame&& beforeFrame) {
  const int width = int(state.range(0)), height = int(state.range(1));
  CrowdedBoard board(width, height);
  std::unique_ptr<ArtGenerator> art;  // drawn with by the backend, so it goes after it
  SdlBackend backend(SoftwareOptions(width, height));
  std::string error;
  if (!OpenSoftwareBackend(board.game->engine(), backend, art, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine& engine = board.game->engine();
  // Two frames paint and upload every sprite and bake the steady tints
  // (which happens once a tint is seen in a second frame).
  for (int warm = 0; warm < 2; ++warm) {
    beforeFrame(board);
    backend.Draw(engine);
    backend.Present();
  }
  std::vector<double> frames;
  for (auto _ : state) {
    beforeFrame(board);
    const auto start = std::chrono::steady_clock::now();
    backend.Draw(engine);
    backend.Present();
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["worst_ms"] = frames.back();
  // To look at what was timed: EG_DRAW_BENCH_PNG=prefix saves prefix-name-WxH.png.
  if (const char* prefix = std::getenv("EG_DRAW_BENCH_PNG"))
    backend.SaveScreenshot(std::string(prefix) + "-" + name + "-" + std::to_string(width) + "x" +
                           std::to_string(height) + ".png");
}

void DrawCrowdedBoard(benchmark::State& state) {
  TimeFrames(state, "board", [](CrowdedBoard&) {});
}

void DrawTurningWheel(benchmark::State& state) {
  float degrees = 0;
  TimeFrames(state, "wheel", [&degrees](CrowdedBoard& board) {
    FortuneWheel* wheel = board.game->manager().Wheel();
    if (!wheel || !wheel->spinner) return;
    if (degrees == 0) wheel->Roll();
    degrees += 7.3f;
    wheel->spinner->SetLocalRotation(degrees);
  });
}

// 449 × 972 is the window the game opens on a 1920 × 1080 display (nine
// tenths of its height, a tall phone's shape); the others are phones'
// screens, the cells of 1080 × 1920 and 1440 × 3200 wider than the art.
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
BENCHMARK(DrawTurningWheel)->Args({1080, 2340})->Iterations(FramesTimed())->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
