#pragma once
#include <string>

namespace eg {

class Engine;
class Scene;

// The two scenes of the game, built in code from the content data.
class GameScenes {
 public:
  static constexpr const char* kMenu = "MainMenu";
  static constexpr const char* kGame = "Game";

  // The game scene's ad controller starts the network with adAppKey, the
  // key configured for this build (empty when none is).
  static void Register(Engine& engine, const std::string& adAppKey = {});
  static void BuildGame(Scene& scene, const std::string& adAppKey);
  static void BuildMainMenu(Scene& scene);
};

}  // namespace eg
