#pragma once

namespace eg {

class Engine;
class Scene;

// The two scenes of the game, built in code from the content data.
class GameScenes {
 public:
  static constexpr const char* kMenu = "MainMenu";
  static constexpr const char* kGame = "Game";

  static void Register(Engine& engine);
  static void BuildGame(Scene& scene);
  static void BuildMainMenu(Scene& scene);
};

}  // namespace eg
