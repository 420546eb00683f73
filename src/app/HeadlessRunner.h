#pragma once
#include <iosfwd>
#include <memory>

#include "app/CommandLine.h"
#include "app/TemporaryFolder.h"
#include "engine/Audio.h"
#include "engine/HeadlessDriver.h"

namespace eg {

class Engine;
class StateDump;

// Runs the real game without a window: a fixed step, a virtual screen, the
// pointer fed by a script. Same seed and same script give the same result,
// to the byte: the data folder's writes happen at the end of each frame.
// Without --data-dir it plays in a fresh temporary folder, removed at exit.
class HeadlessRunner {
 public:
  HeadlessRunner(const CommandLine& options, std::ostream& out, std::ostream& err);
  ~HeadlessRunner();

  // The exit code: 0, or 2 for a script that cannot be run.
  int Run();
  Engine& GetEngine() { return *engine_; }

 private:
  CommandLine options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<TemporaryFolder> scratch_;  // outlives the engine, which writes into it
  RecordingAudioSink sounds_;
  HeadlessDriver driver_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<StateDump> dump_;
};

}  // namespace eg
