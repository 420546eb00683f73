#include "app/HeadlessRunner.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "app/AutoPlayer.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"

namespace eg {

std::string HeadlessRunner::DefaultDataDir() {
  // The same folder the window build gets from SDL on Linux.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/endless-gambit";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/endless-gambit";
  return "endless-gambit-data";
}

std::string HeadlessRunner::DefaultResourceDir() {
  if (const char* dir = std::getenv("EG_RESOURCE_DIR"); dir && *dir) return dir;
  return EG_RESOURCE_DIR;
}

HeadlessRunner::HeadlessRunner(const CommandLine& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err) {
  EngineConfig config;
  config.dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  config.resourceDir = DefaultResourceDir();
  config.seed = options_.seed;
  config.screenWidth = options_.screenWidth;
  config.screenHeight = options_.screenHeight;
  config.culture = options_.culture;
  config.echoLog = options_.verbose;
  engine_ = std::make_unique<Engine>(config);
  engine_->audio.SetSink(&sounds_);
  dump_ = std::make_unique<StateDump>(*engine_, &sounds_);
  GameScenes::Register(*engine_);
  engine_->LoadSceneNow(GameScenes::kMenu);
}

HeadlessRunner::~HeadlessRunner() = default;

int HeadlessRunner::Run() {
  const double step = options_.step;
  if (options_.autoplay) player_ = std::make_unique<AutoPlayer>(*engine_);
  // The built-in player acts before every frame, the script's ones included.
  auto frame = [this](double dt) {
    if (player_) player_->BeforeFrame();
    engine_->Frame(dt);
  };
  if (!options_.script.empty() &&
      ScriptRunner(*engine_, *dump_, frame, step, out_).RunFile(options_.script, err_) != 0)
    return 2;
  const long frames = options_.FramesToRun();
  for (long i = 0; i < frames && !engine_->QuitRequested(); ++i) {
    if (player_ && player_->Finished()) break;  // the run is over
    frame(step);
  }
  if (player_) {
    player_->Observe();  // takes in the last frame
    out_ << player_->SummaryLine() << "\n";
  }
  return 0;
}

}  // namespace eg
