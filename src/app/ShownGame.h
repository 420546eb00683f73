#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/ShelfLibrary.h"
#include "art/SoundSynth.h"

namespace eg {

class ArtGenerator;
class Backend;
class FileStore;
class ReplayKeeper;
class Engine;
class FrameLoop;
class StateDump;
struct EngineConfig;

// The game shown to a player by a backend, the window's or the page's:
// the engine, the art drawn with the backend's glyphs, the sounds it
// plays, the state dump and the frame loop over them. What the window's
// and the page's runners share.
class ShownGame {
 public:
  ShownGame(const CommandLine& options, std::ostream& out, std::ostream& err);
  ~ShownGame();

  // The engine of config with the backend opened on it, then the run the
  // command line asks for: the fixed-step one when it asks for a script,
  // frames, the built-in player or a screenshot; the live one when it asks
  // for none, or after it when `playsOn`. The exit code: FrameLoop::Run's;
  // 1 when the backend cannot open, or for a live run nobody can see.
  int Run(std::unique_ptr<Backend> backend, const EngineConfig& config, std::string_view cannotOpen,
          bool playsOn);

  // Every session is recorded as a replay, kept in `folder` when given
  // (and, with `crashFolder` on disk, kept there on a crash too). Before Run.
  void KeepReplaysIn(std::shared_ptr<FileStore> folder, std::string crashFolder, size_t mostBytes);
  // What the menu's list does with a kept run (ShelfLibrary). Before Run.
  void OnReplayChosen(ShelfLibrary::Actions actions) { replayActions_ = std::move(actions); }
  // The session's recording, while Run runs; null when not recorded.
  ReplayKeeper* Replay() { return replay_.get(); }

  // Valid once Run has opened the backend.
  Engine& GetEngine() { return *engine_; }
  StateDump& Dump() { return *dump_; }

 private:
  int Play(bool playsOn);

  const CommandLine& options_;
  std::ostream& out_;
  std::ostream& err_;
  // In the order they are made, and go the other way: the loop and the
  // dump first, then the backend, which takes its sink off the engine so
  // that the scene's sound sources find none when they go with it; the art
  // and the sounds it draws and plays with after it.
  SoundSynth sounds_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ArtGenerator> art_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<StateDump> dump_;
  std::unique_ptr<FrameLoop> loop_;
  // Goes first: it takes its last look at the engine as it closes.
  std::unique_ptr<ReplayKeeper> replay_;
  std::shared_ptr<FileStore> replayFolder_;
  ShelfLibrary::Actions replayActions_;
  size_t mostReplayBytes_ = 0;
  std::string crashFolder_;
};

}  // namespace eg
