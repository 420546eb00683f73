// Replays: what recording costs a frame, how large ten minutes of play
// are, and how long a seek to the end of a 30-minute replay takes (played
// again from the start, headless and undrawn).
//
// The sessions are the built-in player's (a new run from the menu after
// each), at 60 frames a second whose steps jitter as a real display's do
// (a quarter of a millisecond), each step quantized as a live frame's is.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/ReplayGame.h"
#include "app/ReplayKeeper.h"
#include "app/ReplaySeeker.h"
#include "app/ReplayShelf.h"
#include "engine/Engine.h"
#include "flow/GameManager.h"
#include "engine/HeadlessDriver.h"
#include "engine/MemoryFileStore.h"
#include "engine/ReplayEncoder.h"
#include "engine/ReplayReader.h"
#include "engine/ReplayRecorder.h"
#include "scenes/GameScenes.h"

namespace eg {
namespace {

struct Session {
  std::string bytes;
  uint64_t frames = 0;
  int runs = 0;
  int score = 0;
  double recordingNsAFrame = 0;  // the keeper's own time after each frame
};

// The built-in player through any number of runs; the way back to the menu
// is a script's line, as a replay keeps it.
Session Record(double minutes, double jitterSeconds) {
  CommandLine options;
  options.seed = 1;
  EngineConfig config = GameSetup::ConfigFor(options, "");
  config.fileStore = std::make_shared<MemoryFileStore>();
  ReplayHeader header = ReplayKeeper::Header(options, config);
  std::unique_ptr<Engine> engine = GameSetup::CreateEngine(config, nullptr);
  auto shelf = std::make_unique<ReplayShelf>(std::make_shared<MemoryFileStore>(),
                                             PersistentData::Writes::OnWorker, 8 << 20);
  auto keeper = std::make_unique<ReplayKeeper>(*engine, header, std::move(shelf), "");
  engine->LoadSceneNow(GameScenes::kMenu);
  HeadlessDriver driver;
  auto player = std::make_unique<AutoPlayer>(*engine);
  std::mt19937 random(7);
  std::normal_distribution<double> jitter(0, jitterSeconds);
  double carry = 0, shown = 0;
  Session s;
  double keeperNs = 0;
  const uint64_t frames = uint64_t(minutes * 60 * 60);
  for (uint64_t i = 0; i < frames; ++i) {
    if (player->Finished()) {
      engine->Tap()->Poked("load MainMenu");
      engine->LoadSceneNow(GameScenes::kMenu);
      player = std::make_unique<AutoPlayer>(*engine);
      ++s.runs;
    }
    player->BeforeFrame();
    // A display's frames are steady; the time the loop reads jitters about them.
    const double seen = jitter(random);
    driver.StepFrame(*engine, ReplayKeeper::Quantized(1.0 / 60 + seen - shown, carry));
    shown = seen;
    const auto start = std::chrono::steady_clock::now();
    keeper->AfterFrame();
    keeperNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }
  if (const GameManager* gm = engine->ActiveScene()->FindFirst<GameManager>(true)) s.score = gm->Score();
  keeper->Close();
  s.bytes = keeper->Bytes();
  s.frames = frames;
  s.recordingNsAFrame = keeperNs / double(frames);
  return s;
}

const Session& ThirtyMinutes() {
  static const Session s = Record(30, 0.00025);
  return s;
}

// The size of ten minutes, and the keeper's time after each frame.
void BM_ReplayOfTenMinutes(benchmark::State& state) {
  Session s;
  for (auto _ : state) s = Record(10, double(state.range(0)) * 1e-6);
  state.counters["bytes"] = double(s.bytes.size());
  state.counters["bits_a_frame"] = double(s.bytes.size()) * 8 / double(s.frames);
  state.counters["runs"] = s.runs;
  state.counters["score"] = s.score;
  state.counters["keeper_ns_a_frame"] = s.recordingNsAFrame;
}
// The argument: the jitter of the frames' times, in microseconds.
BENCHMARK(BM_ReplayOfTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(0)->Arg(100)->Arg(250)->Arg(500);

// A person's ten minutes, as the format sees them: 60 frames a second with
// the display's jitter (the argument, in microseconds), and a drag about
// every 1.5 s (a press, a move every frame for a fifth to half a second
// along an eased path with a little tremor, a release), the points in the
// backends' whole pixels.
void BM_ReplayOfTenMinutesOfHands(benchmark::State& state) {
  size_t bytes = 0;
  uint64_t events = 0, moves = 0;
  double moveBits = 0, edgeBits = 0, frameBits = 0;
  for (auto _ : state) {
    std::mt19937 random(11);
    std::normal_distribution<double> jitter(0, double(state.range(0)) * 1e-6), tremor(0, 0.4);
    std::uniform_real_distribution<double> unit(0, 1);
    ReplayEncoder encoder;
    std::string file;
    double carry = 0, shown = 0;
    int untilDrag = 90, dragLeft = -1, dragFrames = 0;
    double fromX = 0, fromY = 0, toX = 0, toY = 0;
    const auto point = [&](ReplayEvent::Kind kind, double x, double y) {
      ReplayEvent e;
      e.kind = kind;
      e.x = float(std::round(x));
      e.y = float(std::round(y));
      const double before = encoder.PendingBits();
      encoder.Event(e);
      (kind == ReplayEvent::Kind::Move ? moveBits : edgeBits) += encoder.PendingBits() - before;
      ++events;
      moves += kind == ReplayEvent::Kind::Move ? 1 : 0;
    };
    for (int frame = 0; frame < 36000; ++frame) {
      if (dragLeft < 0 && --untilDrag <= 0) {
        fromX = 135 * (0.5 + std::floor(unit(random) * 8)) + tremor(random) * 10;
        fromY = 300 + 135 * std::floor(unit(random) * 12) + tremor(random) * 10;
        toX = fromX + 135 * std::round(unit(random) * 4 - 2);
        toY = fromY + 135 * std::round(unit(random) * 3 + 1);
        dragFrames = dragLeft = 12 + int(unit(random) * 18);
        point(ReplayEvent::Kind::Press, fromX, fromY);
        untilDrag = 30 + int(-std::log(1 - unit(random)) * 60);
      } else if (dragLeft > 0) {
        const double t = 1 - double(--dragLeft) / double(dragFrames), ease = t * t * (3 - 2 * t);
        point(ReplayEvent::Kind::Move, fromX + (toX - fromX) * ease + tremor(random),
              fromY + (toY - fromY) * ease + tremor(random));
        if (dragLeft == 0) {
          point(ReplayEvent::Kind::Release, toX, toY);
          dragLeft = -1;
        }
      }
      const double seen = jitter(random);
      const double before = encoder.PendingBits();
      encoder.Frame(ReplayKeeper::Quantized(1.0 / 60 + seen - shown, carry));
      frameBits += encoder.PendingBits() - before;
      shown = seen;
      if ((frame + 1) % int(ReplayKeeper::kFramesAWrite) == 0) file += encoder.TakeChunk();
    }
    file += encoder.TakeChunk();
    bytes = file.size();
  }
  state.counters["bytes"] = double(bytes);
  const double n = double(state.iterations());
  state.counters["events"] = double(events) / n;
  state.counters["frame_bytes"] = frameBits / 8 / n;
  state.counters["move_bytes"] = moveBits / 8 / n;
  state.counters["press_release_bytes"] = edgeBits / 8 / n;
  state.counters["bits_a_frame"] = frameBits / 36000 / n;
  state.counters["bits_a_move"] = moveBits / double(moves);
}
BENCHMARK(BM_ReplayOfTenMinutesOfHands)->Arg(0)->Arg(100)->Arg(250)->Arg(500);

// The recorder's side of a frame, alone: the frame's step, a pointer
// event every few frames as a drag gives them, and every kFramesAWrite
// frames the fingerprint, the chunk and the file handed to the worker.
void BM_RecordingAFrame(benchmark::State& state) {
  CommandLine options;
  EngineConfig config = GameSetup::ConfigFor(options, "");
  config.fileStore = std::make_shared<MemoryFileStore>();
  std::unique_ptr<Engine> engine = GameSetup::CreateEngine(config, nullptr);
  auto shelf = std::make_unique<ReplayShelf>(std::make_shared<MemoryFileStore>(),
                                             PersistentData::Writes::OnWorker, 8 << 20);
  // As in the window: a crash would keep the replay so far (in the temporary folder).
  ReplayKeeper keeper(*engine, ReplayKeeper::Header(options, config), std::move(shelf), "/tmp");
  engine->LoadSceneNow(GameScenes::kGame);
  HeadlessDriver driver;
  for (int i = 0; i < 120; ++i) driver.StepFrame(*engine, 1.0 / 60);  // a board full of pieces
  InputTap& tap = *engine->Tap();
  std::mt19937 random(7);
  std::normal_distribution<double> jitter(0, 0.00025);
  std::vector<double> steps(4096);
  double carry = 0, shown = 0;
  for (double& step : steps) {
    const double seen = jitter(random);
    step = ReplayKeeper::Quantized(1.0 / 60 + seen - shown, carry);
    shown = seen;
  }
  uint64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    if (frame % 8 == 0) tap.Pointer(PointerAction::Move, {float(frame % 1080), 700.5f, 0});
    tap.FrameBegins(steps[frame % steps.size()]);
    tap.FrameEnds();
    keeper.AfterFrame();
  }
  state.counters["bytes_so_far"] = double(keeper.Bytes().size());
}
// Thirty minutes of frames at 60 a second, the file growing as it does.
BENCHMARK(BM_RecordingAFrame)->Unit(benchmark::kNanosecond)->Iterations(108000)->Repetitions(3);

// A seek to the last frame of a 30-minute replay, from a fresh viewer:
// every frame played again from the start.
void BM_SeekToTheEndOfThirtyMinutes(benchmark::State& state) {
  const Session& s = ThirtyMinutes();
  std::string why;
  auto replay = std::make_shared<const Replay>(*ReplayReader::Read(s.bytes, why));
  for (auto _ : state) {
    ReplaySeeker seeker(replay);
    seeker.SeekTo(replay->frames);
    if (!seeker.Current().Divergence().empty()) state.SkipWithError("the replay went its own way");
    benchmark::DoNotOptimize(seeker.Current().Frame());
  }
  state.counters["frames"] = double(replay->frames);
  state.counters["bytes"] = double(s.bytes.size());
}
BENCHMARK(BM_SeekToTheEndOfThirtyMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
