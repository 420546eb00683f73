#pragma once
#include <iosfwd>
#include <memory>

#include "app/CommandLine.h"
#include "art/SoundSynth.h"

namespace eg {

class ArtGenerator;
class Engine;
class SdlBackend;
class StateDump;

// Runs the game in an SDL window: on the system clock for a player, or at a
// fixed step for a script, after which it can save the window as PNG.
class WindowRunner {
 public:
  WindowRunner(const CommandLine& options, std::ostream& out, std::ostream& err);
  ~WindowRunner();

  // The exit code: 0; 1 when the window cannot be opened or the screenshot
  // not saved; 2 for a script that cannot be run.
  int Run();

 private:
  CommandLine options_;
  std::ostream& out_;
  std::ostream& err_;
  SoundSynth sounds_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SdlBackend> backend_;
  std::unique_ptr<ArtGenerator> art_;
  std::unique_ptr<StateDump> dump_;
};

}  // namespace eg
