// Any bytes as a headless script in the game, with the data folder in
// memory: every line is parsed, checked and run without a fault.
#include <sstream>

#include "FuzzInput.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "engine/Engine.h"
#include "scenes/GameScenes.h"

namespace {

// Thrown from the frame callback when the frame budget is spent.
struct BudgetSpent {};

// A script may ask for any number of frames; 10 s of game time is enough
// to exercise what it set up.
constexpr long kFrameBudget = 600;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eg::RecordingAudioSink sounds;  // outlives the engine: its sound players stop on it
  eg::EngineConfig config;
  config.resourceDir = EG_SOURCE_DIR "/resources";
  eg::Engine engine(config);
  engine.audio.SetSink(&sounds);
  eg::StateDump dump(engine, &sounds);
  eg::GameScenes::Register(engine);
  engine.LoadSceneNow(eg::GameScenes::kMenu);
  std::ostringstream out;
  long frames = 0;
  auto frame = [&](double dt) {
    if (++frames > kFrameBudget) throw BudgetSpent{};
    engine.Frame(dt);
  };
  eg::ScriptRunner runner(engine, dump, frame, 1.0 / 60, out);
  std::string error;
  try {
    runner.Run(eg::fuzz::Text(data, size), error);
  } catch (const BudgetSpent&) {
  }
  return 0;
}
