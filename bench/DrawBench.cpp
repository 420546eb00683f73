// Frames of a crowded board drawn by the window backend: every cell with
// its tile, 40 pieces (some travelling with their lines, some counting
// down), 20 items and the top bar, with SDL's software renderer in the
// offscreen video driver (SDL_VIDEODRIVER=x11 with a DISPLAY times a real
// X server's present), after half a second of warm frames. Each frame is
// Draw then Present; reports the median
// frame (median_ms), the medians of its two parts (draw_ms, present_ms),
// the 99th percentile and the worst.
//   DrawCrowdedBoard/W/H    the board, frozen
//   DrawLiveBoard/W/H       the board in play: the game's frames run between
//                           the timed ones, so countdowns run and pieces
//                           travel (the opponent and the camera stand still)
//   DrawPauseWindow/W/H     the pause window over the board
//   DrawShop/W/H            the item shop over the board
//   DrawHouseAd/W/H         the house ads' rewarded panel over the board, its
//                           countdown and progress bar running
//   DrawTurningWheel/W/H    the board under the prize wheel, its disc
//                           turning a few degrees every frame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CrowdedBoard.h"
#include "ads/HouseAdPanel.h"
#include "art/ArtGenerator.h"
#include "flow/GameManager.h"
#include "menus/FortuneWheel.h"
#include "engine/SceneObject.h"
#include "backends/sdl/SdlBackend.h"
#include "support/SoftwareBackend.h"

namespace eg {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Frames of the crowded board, before each of which beforeFrame runs (untimed).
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
  // Frames for half a second (two at least) paint and upload every sprite
  // and bake the steady tints (which happens once a tint is seen in a
  // second frame), on the frame's thread or on the window's workers.
  const auto warmUntil = Clock::now() + std::chrono::milliseconds(500);
  for (int warm = 0; warm < 2 || Clock::now() < warmUntil; ++warm) {
    beforeFrame(board);
    backend.Draw(engine);
    backend.Present();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::vector<double> frames, draws, presents;
  for (auto _ : state) {
    beforeFrame(board);
    const auto start = Clock::now();
    backend.Draw(engine);
    const auto drawn = Clock::now();
    backend.Present();
    const auto shown = Clock::now();
    frames.push_back(Ms(start, shown));
    draws.push_back(Ms(start, drawn));
    presents.push_back(Ms(drawn, shown));
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["draw_ms"] = Median(draws);
  state.counters["present_ms"] = Median(presents);
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters["worst_ms"] = frames.back();
  // To look at what was timed: EG_DRAW_BENCH_PNG=prefix saves prefix-name-WxH.png.
  if (const char* prefix = std::getenv("EG_DRAW_BENCH_PNG"))
    backend.SaveScreenshot(std::string(prefix) + "-" + name + "-" + std::to_string(width) + "x" +
                           std::to_string(height) + ".png");
}

void DrawCrowdedBoard(benchmark::State& state) {
  TimeFrames(state, "board", [](CrowdedBoard&) {});
}

void DrawLiveBoard(benchmark::State& state) {
  TimeFrames(state, "live", [](CrowdedBoard& board) { board.game->Frames(1); });
}

void DrawPauseWindow(benchmark::State& state) {
  bool shown = false;
  TimeFrames(state, "pause", [&shown](CrowdedBoard& board) {
    if (!shown) board.game->manager().OpenMenu();
    shown = true;
    board.game->Frames(1);
  });
}

void DrawShop(benchmark::State& state) {
  bool shown = false;
  TimeFrames(state, "shop", [&shown](CrowdedBoard& board) {
    if (!shown) board.game->manager().OpenShopMenu();
    shown = true;
    board.game->Frames(1);
  });
}

void DrawHouseAd(benchmark::State& state) {
  // A thirty-second countdown, a frame of it at a time.
  double left = 30;
  TimeFrames(state, "ad", [&left](CrowdedBoard& board) {
    HouseAdPanel* ads = board.game->scene().FindFirst<HouseAdPanel>(true);
    if (!ads) return;
    if (left == 30) ads->ShowRewarded();
    left = std::max(0.0, left - 1.0 / 60);
    ads->ShowCountdown(left, 30);
  });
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
BENCHMARK(DrawLiveBoard)
    ->Args({449, 972})
    ->Args({1080, 2340})
    ->Args({1440, 3200})
    ->Iterations(FramesTimed())
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPauseWindow)
    ->Args({1080, 2340})
    ->Args({1440, 3200})
    ->Iterations(FramesTimed())
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawShop)
    ->Args({1080, 2340})
    ->Args({1440, 3200})
    ->Iterations(FramesTimed())
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawHouseAd)
    ->Args({1080, 2340})
    ->Args({1440, 3200})
    ->Iterations(FramesTimed())
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawTurningWheel)->Args({1080, 2340})->Iterations(FramesTimed())->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
