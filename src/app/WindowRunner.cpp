#include "app/WindowRunner.h"

#include <ostream>

#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "app/StateDump.h"
#include "art/ArtGenerator.h"
#include "engine/Engine.h"
#include "backends/sdl/SdlBackend.h"
#include "scenes/GameScenes.h"

namespace eg {

WindowRunner::WindowRunner(const CommandLine& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err) {}

WindowRunner::~WindowRunner() {
  // The backend closes first and takes its mixer off the engine, so the
  // scene's sound sources find no sink when they go with the engine; the
  // art it draws with goes after it.
  dump_.reset();
  backend_.reset();
  art_.reset();
  engine_.reset();
}

int WindowRunner::Run() {
  // SDL makes its per-user folder when asked for it: only when none is given.
  std::string userDir = options_.dataDir.empty() ? SdlBackend::PrefPath() : std::string();
  if (userDir.empty()) userDir = GameSetup::DefaultDataDir();
  EngineConfig config = GameSetup::ConfigFor(options_, userDir);
  config.writes = PersistentData::Writes::OnWorker;  // a save never holds up a frame
  engine_ = GameSetup::CreateEngine(config, nullptr, options_.adSettings);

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
  art_ = std::make_unique<ArtGenerator>(backend_->Glyphs());
  backend_->UseArt(*art_);
  backend_->OpenAudio(sounds_);
  // One line on the console, whatever the sound libraries would have said.
  if (!backend_->AudioOpen()) err_ << "endless-gambit: no audio device found; the sound is off\n";
  dump_ = std::make_unique<StateDump>(*engine_, nullptr);
  engine_->LoadSceneNow(GameScenes::kMenu);  // after Open: the scene frames itself to the window

  FrameLoop loop(*engine_, *backend_, *dump_, options_, out_, err_);
  const bool scripted = !options_.script.empty() || !options_.screenshot.empty() ||
                        options_.frames || options_.seconds || options_.autoplay;
  if (scripted) {
    const int code = loop.Run();
    FrameLoop::PrintStats(*engine_, options_, err_);
    return code;
  }
  // A window nobody can see would leave the player waiting for nothing.
  if (!backend_->HasScreen()) {
    err_ << "endless-gambit: no display found; run with --headless, or set DISPLAY\n";
    return 1;
  }
  loop.Play();
  FrameLoop::PrintStats(*engine_, options_, err_);
  return 0;
}

}  // namespace eg
