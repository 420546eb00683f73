#pragma once
#include "platform/Behaviour.h"

namespace eg {

// The menu scene's controller. Runs start and end here.
class MainMenuManager : public Behaviour {
 public:
  void StartGame();
  void Quit();
};

}  // namespace eg
