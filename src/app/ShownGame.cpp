/*
 * Runs one game on a backend from start to end. Run() creates the engine, opens the backend on it,
 * then builds art, sound, dump, frame loop and replay keeper, and only then loads the menu scene.
 * Play() chooses between a run in fixed steps and live play, and its exit code comes back once the
 * replay is closed. The parts hold references to one another, so the order in which they are made
 * and released matters.
 */
#include "app/ShownGame.h"

#include <ostream>
#include <string>

#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "app/ReplayKeeper.h"
#include "app/ReplayShelf.h"
#include "app/ShelfLibrary.h"
#include "app/StateDump.h"
#include "art/ArtGenerator.h"
#include "draw/Backend.h"
#include "engine/Engine.h"
#include "scenes/GameScenes.h"

namespace eg {


ShownGame::ShownGame(const CommandLine& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err) {}

ShownGame::~ShownGame() {
  if (engine_) engine_->library.Install(nullptr);  // it lists the shelf that goes with the replay
  replay_.reset();
}

// Only stores the settings; Run() reads them, so this must come before it. Without a folder no
// shelf is made.
void ShownGame::KeepReplaysIn(std::shared_ptr<FileStore> folder, std::string crashFolder, size_t mostBytes) {
  replayFolder_ = std::move(folder);
  crashFolder_ = std::move(crashFolder);
  mostReplayBytes_ = mostBytes;
}

int ShownGame::Run(std::unique_ptr<Backend> backend, const EngineConfig& config,
                   std::string_view cannotOpen, bool playsOn) {
  // The folder as the engine finds it, before its start tidies it.
  ReplayHeader header = ReplayKeeper::Header(options_, config);
  engine_ = GameSetup::CreateEngine(config, nullptr, options_.adSettings);
  // Marks the log before the backend opens, so that startLog below holds what is logged from here
  // until the loop is built.
  const size_t logMark = engine_->log.Count();
  std::string error;
  if (!backend->Open(*engine_, error)) {
    err_ << "endless-gambit: " << cannotOpen << ": " << error << "\n";
    return 1;
  }
  // Kept only once it has opened; after a failure the backend is released when Run() returns 1.
  backend_ = std::move(backend);
  engine_->device.Install(backend_->MakeDevice());
  art_ = std::make_unique<ArtGenerator>(backend_->Glyphs());
  backend_->UseArt(*art_);
  backend_->OpenAudio(sounds_);
  // One line on the console, whatever the sound libraries would have said.
  if (!backend_->AudioOpen()) err_ << "endless-gambit: no audio device found; the sound is off\n";
  dump_ = std::make_unique<StateDump>(*engine_, nullptr);
  loop_ = std::make_unique<FrameLoop>(*engine_, *backend_, *dump_, options_, out_, err_);
  header.startLog = engine_->log.Since(logMark);
  std::unique_ptr<ReplayShelf> shelf;
  if (replayFolder_) {
    shelf = std::make_unique<ReplayShelf>(replayFolder_, config.writes, mostReplayBytes_);
    if (std::string why; !shelf->Open(why)) {
      // A shelf that does not open costs the replays but not the game: the reason is logged and
      // the run goes on.
      engine_->log.Write("Replays cannot be kept: " + why);
      shelf.reset();
    }
  }
  const std::string crashFolder = shelf ? crashFolder_ : std::string();
  // The keeper is made even without a shelf, then with an empty crash folder. It takes over header
  // and shelf, which is why the shelf is asked back from it below.
  replay_ = std::make_unique<ReplayKeeper>(*engine_, std::move(header), std::move(shelf), crashFolder);
  loop_->SetReplay(replay_.get());
  if (ReplayShelf* kept = replay_->Shelf())
    engine_->library.Install(std::make_unique<ShelfLibrary>(*kept, replay_->FileName(), replayActions_));
  // After Open: the scene frames itself to the backend's screen.
  engine_->LoadSceneNow(GameScenes::kMenu);
  const int code = Play(playsOn);
  replay_->Close();
  return code;
}

int ShownGame::Play(bool playsOn) {
  // Any one of these options selects the fixed-step run; with none of them, play starts straight
  // away.
  const bool fixedSteps = !options_.script.empty() || !options_.screenshot.empty() ||
                          options_.frames || options_.seconds || options_.autoplay;
  if (fixedSteps) {
    const int code = loop_->Run();
    out_.flush();
    // With playsOn, a fixed-step run that returned 0 carries on into live play below, and the
    // stats are printed once, after that. A failed run ends here.
    if (code != 0 || !playsOn) {
      FrameLoop::PrintStats(*engine_, options_, err_);
      return code;
    }
  }
  // A window nobody can see would leave the player waiting for nothing.
  if (!backend_->HasScreen()) {
    err_ << "endless-gambit: no display found; run with --headless, or set DISPLAY\n";
    return 1;
  }
  loop_->Play();
  FrameLoop::PrintStats(*engine_, options_, err_);
  return 0;
}

}  // namespace eg
