#pragma once
#include <iosfwd>
#include <memory>

#include "app/CommandLine.h"
#include "platform/Audio.h"
#include "platform/HeadlessDriver.h"

namespace eg {

class Engine;
class StateDump;

// Runs the real game without a window: a fixed step, a virtual screen, the
// pointer fed by a script. Same seed and same script give the same result.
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
  RecordingAudioSink sounds_;
  HeadlessDriver driver_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<StateDump> dump_;
};

}  // namespace eg
