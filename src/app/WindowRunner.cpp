#include "app/WindowRunner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>
#include <string>

#include "app/GameSetup.h"
#include "app/ReplayViewer.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/DiskFileStore.h"
#include "engine/Engine.h"

namespace eg {

namespace {

constexpr const char* kReplayFolder = "replays";
// The replays a data folder keeps, at most.
constexpr size_t kMostReplayBytes = 8 << 20;

// A viewer of its own, as another process of this program, on the run
// (from 1) of the replay file; the game goes on without waiting for it.
void OpenViewer(const std::string& file, int run) {
  // The viewers opened before that have closed since are reaped now.
  static std::vector<pid_t> opened;
  std::erase_if(opened, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
  const std::string runText = std::to_string(run);
  std::vector<char*> argv = {const_cast<char*>("endless-gambit"), const_cast<char*>("--replay"),
                             const_cast<char*>(file.c_str()), const_cast<char*>("--replay-run"),
                             const_cast<char*>(runText.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) == 0) opened.push_back(child);
}

}  // namespace

WindowRunner::WindowRunner(const CommandLine& options, std::ostream& out, std::ostream& err)
    : options_(options), err_(err), game_(options_, out, err) {}

int WindowRunner::Run() {
  if (!options_.replay.empty()) {
    SdlOptions window;
    window.windowWidth = options_.windowWidth;
    window.windowHeight = options_.windowHeight;
    window.fontPath = options_.fontPath;
    return ReplayViewer::Show(options_, std::make_unique<SdlBackend>(window), err_);
  }
  // SDL makes its per-user folder when asked for it: only when none is given.
  std::string userDir = options_.dataDir.empty() ? SdlBackend::PrefPath() : std::string();
  if (userDir.empty() && options_.dataDir.empty()) userDir = GameSetup::DefaultDataDir(&err_);
  EngineConfig config = GameSetup::ConfigFor(options_, userDir);
  config.writes = PersistentData::Writes::OnWorker;  // a save never holds up a frame
  const std::string replays = config.dataDir + "/" + kReplayFolder;
  game_.KeepReplaysIn(std::make_shared<DiskFileStore>(replays), replays, kMostReplayBytes);
  // A kept run is watched in a window of its own; the game, left, pauses.
  ShelfLibrary::Actions actions;
  actions.watch = [replays](const std::string& file, int run) { OpenViewer(replays + "/" + file, run); };
  game_.OnReplayChosen(std::move(actions));
  SdlOptions window;
  window.windowWidth = options_.windowWidth;
  window.windowHeight = options_.windowHeight;
  window.fontPath = options_.fontPath;
  return game_.Run(std::make_unique<SdlBackend>(window), config, "cannot open the window", false);
}

}  // namespace eg
