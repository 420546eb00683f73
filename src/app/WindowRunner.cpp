#include "app/WindowRunner.h"

#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "app/ReplayViewer.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/DiskFileStore.h"
#include "engine/Engine.h"

namespace eg {

namespace {

constexpr const char* kReplayFolder = "replays";

}  // namespace

WindowRunner::WindowRunner(const CommandLine& options, std::ostream& out, std::ostream& err)
    : options_(options), err_(err), game_(options_, out, err) {}

int WindowRunner::Run() {
  if (!options_.replay.empty()) return ReplayViewer::Show(options_, err_);
  // SDL makes its per-user folder when asked for it: only when none is given.
  std::string userDir = options_.dataDir.empty() ? SdlBackend::PrefPath() : std::string();
  if (userDir.empty() && options_.dataDir.empty()) userDir = GameSetup::DefaultDataDir(&err_);
  EngineConfig config = GameSetup::ConfigFor(options_, userDir);
  config.writes = PersistentData::Writes::OnWorker;  // a save never holds up a frame
  const std::string replays = config.dataDir + "/" + kReplayFolder;
  game_.KeepReplaysIn(std::make_shared<DiskFileStore>(replays), replays);
  // A kept run is watched in a window of its own; the game, left, pauses.
  game_.OnReplayChosen(
      [replays](const std::string& file, int run) {
        ReplayViewer::Open(replays + "/" + file, run);
      },
      nullptr);
  SdlOptions window;
  window.windowWidth = options_.windowWidth;
  window.windowHeight = options_.windowHeight;
  window.fontPath = options_.fontPath;
  return game_.Run(std::make_unique<SdlBackend>(window), config, "cannot open the window", false);
}

}  // namespace eg
