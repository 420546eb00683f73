#pragma once
#include <string>

#include "ads/AdSettings.h"

namespace eg {

class Engine;
class Scene;

// The two scenes of the game, built in code from the content data.
class GameScenes {
 public:
  static constexpr const char* kMenu = "MainMenu";
  static constexpr const char* kGame = "Game";

  // The game scene's ad controller starts the network with the key
  // configured for this build (empty when none is) and keeps new players'
  // grace runs free of interstitials.
  static void Register(Engine& engine, const AdSettings& ads = {});
  static void BuildGame(Scene& scene, const AdSettings& ads);
  static void BuildMainMenu(Scene& scene);
};

}  // namespace eg
