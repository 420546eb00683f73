#pragma once
#include <iosfwd>

#include "app/CommandLine.h"
#include "app/ShownGame.h"

namespace eg {

// Runs the game in an SDL window: on the system clock for a player, or at a
// fixed step for a script, after which it can save the window as PNG.
class WindowRunner {
 public:
  WindowRunner(const CommandLine& options, std::ostream& out, std::ostream& err);

  // The exit code: 0; 1 when the window cannot be opened or the screenshot
  // not saved; 2 for a script that cannot be run.
  int Run();

 private:
  CommandLine options_;
  std::ostream& err_;
  ShownGame game_;
};

}  // namespace eg
