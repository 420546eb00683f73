#pragma once

namespace eg {

class Scene;

// Builds the menu scene's controller and screen: the title, the balance and
// the checkpoint, Play, the skin screen, the credits, the music switch, the
// two resets (the full one behind a confirmation) and Quit.
class MainMenuScene {
 public:
  static void Build(Scene& scene);
};

}  // namespace eg
