// Long runs of the real game, played by the built-in player, at the fixed
// step of scripted runs (1/60 s) and as fast as the machine goes:
//
//   LongRunLogic/...          game logic alone (the engine's frame), headless:
//                             worker: the preferences and the saved game
//                             written to a folder on disk as the window does
//                             it, on a worker thread; frame-end: written at the
//                             end of the frame as headless runs do, to the
//                             byte; memory: kept in memory. Played
//                             EG_LONG_RUN_PLAYS times (5), each frame's least
//                             time taken; reports their median, 99th
//                             percentile and worst (µs), the worst apart of
//                             the frames in play and of those that build or
//                             start a scene, and the median of each play's
//                             worst single frame
//   LongRunWindow             the window at 1080 × 2340 with SDL's software
//                             renderer in the offscreen driver; reports the
//                             resident memory after the first game minute, at
//                             the end and its peak
//
// A run that ends (the king is lost) goes back to the menu and the player
// starts another, so the game minutes are all played. EG_LONG_RUN_MINUTES
// sets them (20).
//
// Under callgrind, EG_LONG_RUN_CALLGRIND=1 dumps the instructions of each
// frame that builds or starts a scene on its own and drops every other
// frame's, as in (one line)
//   EG_LONG_RUN_CALLGRIND=1 EG_LONG_RUN_PLAYS=1 EG_LONG_RUN_MINUTES=2
//   valgrind --tool=callgrind bench/LongRunBench --benchmark_filter=LongRunLogic/memory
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
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "scenes/GameScenes.h"
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define EG_HAVE_CALLGRIND 1
#endif
#ifdef EG_BENCH_WINDOW
#include "support/SoftwareBackend.h"
#endif

namespace eg {
namespace {

constexpr double kStep = 1.0 / 60;

// How many times the logic's long run is played (EG_LONG_RUN_PLAYS, 5).
int Plays() {
  const char* p = std::getenv("EG_LONG_RUN_PLAYS");
  return p && std::atoi(p) > 0 ? std::atoi(p) : 5;
}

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

// Callgrind's counts, a frame at a time: zeroed before each frame, and
// dumped after one that changes a scene. Nothing outside callgrind.
class FrameProbe {
 public:
  FrameProbe() {
#ifdef EG_HAVE_CALLGRIND
    on_ = RUNNING_ON_VALGRIND && std::getenv("EG_LONG_RUN_CALLGRIND") != nullptr;
#endif
  }
  void BeforeFrame() const {
#ifdef EG_HAVE_CALLGRIND
    if (on_) CALLGRIND_ZERO_STATS;
#endif
  }
  void AfterFrame([[maybe_unused]] size_t index, [[maybe_unused]] bool sceneChange) const {
#ifdef EG_HAVE_CALLGRIND
    if (!on_ || !sceneChange) return;
    const std::string name = "scene-change frame " + std::to_string(index);
    CALLGRIND_DUMP_STATS_AT(name.c_str());
#endif
  }

 private:
  bool on_ = false;
};

// One frame of the played minutes: its time and whether it builds or starts
// a scene (the frame that loads one, or follows a load, and the next).
struct TimedFrame {
  double ms = 0;
  bool sceneChange = false;
};

std::vector<TimedFrame> PlayTimed(bool onDisk, const std::filesystem::path& dir,
                                  PersistentData::Writes writes, int& runs) {
  std::filesystem::remove_all(dir);
  if (onDisk) std::filesystem::create_directories(dir);
  std::unique_ptr<Engine> engine = MakeEngine(onDisk ? dir.string() : "", 1080, 2340, writes);
  engine->LoadSceneNow(GameScenes::kMenu);
  HeadlessDriver driver;
  Player player(*engine);
  std::vector<TimedFrame> frames(size_t(Minutes() * 60 / kStep));
  // Loads seen at the end of the frame before, and of the one before that.
  int loadsThen = engine->SceneLoadCount(), loadsBeforeThen = loadsThen;
  const FrameProbe probe;
  for (TimedFrame& frame : frames) {
    player.BeforeFrame();
    probe.BeforeFrame();
    const auto start = std::chrono::steady_clock::now();
    driver.StepFrame(*engine, kStep);
    frame.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // A scene loaded in this frame or before it, or in the frame before
    // (this one then starts it).
    const int loads = engine->SceneLoadCount();
    frame.sceneChange = loads != loadsBeforeThen;
    probe.AfterFrame(size_t(&frame - frames.data()), frame.sceneChange);
    loadsBeforeThen = loadsThen;
    loadsThen = loads;
  }
  runs = player.Runs();
  return frames;
}

double Highest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The same seeded minutes played several times: each frame does the same
// work every time, so its least time is the game's own and the rest is the
// machine's (on a shared machine the scheduler takes the core away for a
// millisecond now and then). The worst of the least times is the figure;
// the worst single time of each play is kept too.
void LongRunLogic(benchmark::State& state, bool onDisk, PersistentData::Writes writes) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "eg-long-run-logic";
  const int plays = Plays();
  std::vector<TimedFrame> least;
  std::vector<double> playWorst;
  int runs = 0;
  for (auto _ : state) {
    for (int play = 0; play < plays; ++play) {
      const std::vector<TimedFrame> frames = PlayTimed(onDisk, dir, writes, runs);
      double worst = 0;
      for (const TimedFrame& f : frames) worst = std::max(worst, f.ms);
      playWorst.push_back(worst);
      if (least.empty()) {
        least = frames;
        continue;
      }
      for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].sceneChange != least[i].sceneChange) {
          state.SkipWithError("two plays of the same seed went different ways");
          return;
        }
        least[i].ms = std::min(least[i].ms, frames[i].ms);
      }
    }
  }
  std::vector<double> all, inPlay, sceneChanges;
  for (const TimedFrame& f : least) {
    all.push_back(f.ms);
    (f.sceneChange ? sceneChanges : inPlay).push_back(f.ms);
  }
  std::sort(all.begin(), all.end());
  std::sort(playWorst.begin(), playWorst.end());
  state.counters["median_us"] = 1000 * all[all.size() / 2];
  state.counters["p99_us"] = 1000 * all[all.size() * 99 / 100];
  state.counters["worst_us"] = 1000 * all.back();
  state.counters["worst_in_play_us"] = 1000 * Highest(inPlay);
  state.counters["worst_scene_change_us"] = 1000 * Highest(sceneChanges);
  state.counters["play_worst_median_us"] = 1000 * playWorst[playWorst.size() / 2];
  state.counters["plays"] = plays;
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
    SdlBackend backend(SoftwareOptions(width, height));
    std::string error;
    if (!OpenSoftwareBackend(*engine, backend, art, error)) {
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
