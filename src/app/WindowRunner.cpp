#include "app/WindowRunner.h"

#include <ostream>

#include "app/AutoPlayer.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "platform/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "scenes/GameScenes.h"

namespace eg {

WindowRunner::WindowRunner(const CommandLine& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err) {}

WindowRunner::~WindowRunner() {
  // The backend closes first and takes its mixer off the engine, so the
  // scene's sound sources find no sink when they go with the engine.
  player_.reset();
  dump_.reset();
  backend_.reset();
  engine_.reset();
}

int WindowRunner::Run() {
  EngineConfig config;
  config.dataDir = options_.dataDir.empty() ? SdlBackend::PrefPath() : options_.dataDir;
  if (config.dataDir.empty()) config.dataDir = HeadlessRunner::DefaultDataDir();
  config.resourceDir = HeadlessRunner::DefaultResourceDir();
  config.seed = options_.seed;
  config.culture = options_.culture;
  config.echoLog = options_.verbose;
  engine_ = std::make_unique<Engine>(config);

  SdlOptions sdl;
  sdl.windowWidth = options_.windowWidth;
  sdl.windowHeight = options_.windowHeight;
  sdl.fontPath = options_.fontPath;
  backend_ = std::make_unique<SdlBackend>();
  std::string error;
  if (!backend_->Open(*engine_, sdl, error)) {
    err_ << "endless-gambit: cannot open the window: " << error << "\n";
    return 1;
  }
  dump_ = std::make_unique<StateDump>(*engine_, nullptr);
  GameScenes::Register(*engine_);
  engine_->LoadSceneNow(GameScenes::kMenu);  // after Open: the scene frames itself to the window

  const bool scripted = !options_.script.empty() || !options_.screenshot.empty() ||
                        options_.frames || options_.seconds || options_.autoplay;
  if (!scripted) {
    // A window nobody can see would leave the player waiting for nothing.
    if (SdlBackend::DrawsOffscreen()) {
      err_ << "endless-gambit: no display found; run with --headless, or set DISPLAY\n";
      return 1;
    }
    backend_->Run(*engine_);
    return 0;
  }
  return RunScript();
}

int WindowRunner::RunScript() {
  const double step = options_.step;
  if (options_.autoplay) player_ = std::make_unique<AutoPlayer>(*engine_);
  auto frame = [this](double dt) {
    if (player_) player_->BeforeFrame();
    backend_->Step(*engine_, dt);
  };
  if (!options_.script.empty() &&
      ScriptRunner(*engine_, *dump_, frame, step, out_).RunFile(options_.script, err_) != 0)
    return 2;
  const long frames = options_.FramesToRun();
  for (long i = 0; i < frames && !engine_->QuitRequested() && !backend_->QuitSeen(); ++i) {
    if (player_ && player_->Finished()) break;
    frame(step);
  }
  if (player_) {
    player_->Observe();
    out_ << player_->SummaryLine() << "\n";
  }
  if (!options_.screenshot.empty()) {
    if (!backend_->SaveScreenshot(options_.screenshot)) {
      err_ << "endless-gambit: cannot save " << options_.screenshot << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace eg
