#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace eg {

// The in-game menu's choice: leave the run for the menu, or go back to it.
// The game hears the choice; going back also closes the window.
class QuitWindow : public Behaviour {
 public:
  Event<> OnQuit;
  Event<> OnBack;

  void QuitGame();
  void Back();
};

}  // namespace eg
