#pragma once
#include <iosfwd>
#include <string>

#include "app/CommandLine.h"
#include "app/ShownGame.h"

namespace eg {

class WebBackend;

// Runs the game in a browser page: on the page's animation frames for a
// player, after a script or fixed-step frames when the page's address asks
// for them. It answers the page's questions (GamePage.js): the state as the
// headless dump writes it, where a UI element or a world point is on the
// page, and lines of a script run between two frames, for the page's tests.
class WebRunner {
 public:
  WebRunner(const CommandLine& options, std::ostream& out, std::ostream& err);

  // Returns only when the game cannot start: 1 without a canvas, 2 for a
  // script that cannot be run. Else the page runs it from then on.
  int Run();

 private:
  std::string Answer(const std::string& question);
  std::string Locate(const std::string& what);
  std::string RunScript(const std::string& text);

  CommandLine options_;
  std::ostream& out_;
  std::ostream& err_;
  ShownGame game_;
  WebBackend* page_ = nullptr;  // the game's
};

}  // namespace eg
