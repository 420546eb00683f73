// Long runs of the real game, played by the built-in player, at the fixed
// step of scripted runs (1/60 s) and as fast as the machine goes:
//
//   LongRunLogic/...          game logic alone (the engine's frame), headless:
//                             worker: the preferences and the saved game
//                             written to a folder on disk as the window does
//                             it, on a worker thread; frame-end: written at the
//                             end of the frame as headless runs do, to the
//                             byte; memory: kept in memory. Reports the
//                             median, 99th percentile and worst frame (µs),
//                             and the worst apart: of the frames in play and
//                             of those that build or start a scene
//   LongRunWindow             the window at 1080 × 2340 with SDL's software
//                             renderer in the offscreen driver; reports the
//                             resident memory after the first game minute, at
//                             the end and its peak
//
// A run that ends (the king is lost) goes back to the menu and the player
// starts another, so the game minutes are all played. EG_LONG_RUN_MINUTES
// sets them (20).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "art/SoundSynth.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "scenes/GameScenes.h"
#ifdef EG_BENCH_WINDOW
#include "support/SoftwareBackend.h"
#endif

namespace eg {
namespace {

constexpr double kStep = 1.0 / 60;

double Minutes() {
  const char* m = std::getenv("EG_LONG_RUN_MINUTES");
  return m && std::atof(m) > 0 ? std::atof(m) : 20;
}

// A figure of the kernel's own count of this process's memory, in MB:
// "VmRSS:" resident now, "VmHWM:" its peak.
double StatusMb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == field) {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

// The built-in player through any number of runs: a new one after each
// run's end, from the menu.
class Player {
 public:
  explicit Player(Engine& engine) : engine_(engine), player_(std::make_unique<AutoPlayer>(engine)) {}
  void BeforeFrame() {
    if (player_->Finished()) {
      engine_.LoadSceneNow(GameScenes::kMenu);
      player_ = std::make_unique<AutoPlayer>(engine_);
      ++runs_;
    }
    player_->BeforeFrame();
  }
  int Runs() const { return runs_ + 1; }

 private:
  Engine& engine_;
  std::unique_ptr<AutoPlayer> player_;
  int runs_ = 0;
};

std::unique_ptr<Engine> MakeEngine(const std::string& dataDir, int width, int height,
                                   PersistentData::Writes writes = PersistentData::Writes::OnWorker) {
  CommandLine options;
  options.seed = 1;
  EngineConfig config = GameSetup::ConfigFor(options, dataDir);
  config.dataDir = dataDir;  // empty keeps it all in memory
  config.writes = writes;
  config.screenWidth = width;
  config.screenHeight = height;
  return GameSetup::CreateEngine(config, nullptr);
}

void LongRunLogic(benchmark::State& state, bool onDisk, PersistentData::Writes writes) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "eg-long-run-logic";
  std::filesystem::remove_all(dir);
  if (onDisk) std::filesystem::create_directories(dir);
  std::vector<double> frames, inPlay, sceneChanges;
  int runs = 0;
  for (auto _ : state) {
    std::unique_ptr<Engine> engine = MakeEngine(onDisk ? dir.string() : "", 1080, 2340, writes);
    engine->LoadSceneNow(GameScenes::kMenu);
    HeadlessDriver driver;
    Player player(*engine);
    const long count = long(Minutes() * 60 / kStep);
    frames.assign(size_t(count), 0);
    inPlay.clear();
    sceneChanges.clear();
    int loadsSeen = engine->SceneLoadCount();
    for (long i = 0; i < count; ++i) {
      player.BeforeFrame();
      const int loadsBefore = engine->SceneLoadCount();
      const auto start = std::chrono::steady_clock::now();
      driver.StepFrame(*engine, kStep);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      frames[size_t(i)] = ms;
      // The frame that builds a scene and the one that starts it.
      const bool changing = engine->SceneLoadCount() != loadsBefore || loadsBefore != loadsSeen;
      (changing ? sceneChanges : inPlay).push_back(ms);
      loadsSeen = engine->SceneLoadCount();
    }
    runs = player.Runs();
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = 1000 * frames[frames.size() / 2];
  state.counters["p99_us"] = 1000 * frames[frames.size() * 99 / 100];
  state.counters["worst_us"] = 1000 * frames.back();
  state.counters["worst_in_play_us"] = 1000 * *std::max_element(inPlay.begin(), inPlay.end());
  state.counters["worst_scene_change_us"] =
      sceneChanges.empty() ? 0 : 1000 * *std::max_element(sceneChanges.begin(), sceneChanges.end());
  state.counters["runs"] = runs;
  std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(LongRunLogic, worker, true, PersistentData::Writes::OnWorker)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LongRunLogic, frame-end, true, PersistentData::Writes::AtFrameEnd)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LongRunLogic, memory, false, PersistentData::Writes::AtFrameEnd)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

#ifdef EG_BENCH_WINDOW
void LongRunWindow(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "eg-long-run-window";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  double afterMinute = 0, atEnd = 0, highest = 0;
  int runs = 0;
  for (auto _ : state) {
    // As the window runner does it, so that what is resident is what a
    // player's window holds.
    SoundSynth sounds;
    std::unique_ptr<Engine> engine = MakeEngine(dir.string(), width, height);
    std::unique_ptr<ArtGenerator> art;
    SdlBackend backend;
    std::string error;
    if (!OpenSoftwareBackend(*engine, width, height, backend, art, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    backend.OpenAudio(sounds);
    engine->LoadSceneNow(GameScenes::kMenu);
    Player player(*engine);
    const long count = long(Minutes() * 60 / kStep), minute = long(60 / kStep);
    for (long i = 0; i < count; ++i) {
      player.BeforeFrame();
      backend.StepFrame(*engine, kStep);
      if (i + 1 == minute) afterMinute = StatusMb("VmRSS:");
      if (i % 60 == 0) highest = std::max(highest, StatusMb("VmRSS:"));
    }
    atEnd = StatusMb("VmRSS:");
    runs = player.Runs();
  }
  state.counters["rss_after_1min_mb"] = afterMinute;
  state.counters["rss_at_end_mb"] = atEnd;
  // The kernel's high-water mark lags behind now and then; the samples
  // taken every second of game time make up for it.
  state.counters["peak_mb"] = std::max({StatusMb("VmHWM:"), highest, atEnd});
  state.counters["runs"] = runs;
  std::filesystem::remove_all(dir);
}
BENCHMARK(LongRunWindow)->Args({1080, 2340})->Iterations(1)->Unit(benchmark::kSecond);
#endif

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
