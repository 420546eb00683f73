#pragma once
#include "engine/Behaviour.h"

namespace eg {

// The in-game menu's choice: leave the run for the menu, or go back to it.
class QuitWindow : public Behaviour {
 public:
  void QuitGame();
  void Back();
};

}  // namespace eg
