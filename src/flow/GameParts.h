// The game scene's behaviours that the game manager and its parts work with.
#pragma once

namespace eg {

class AdsInitializer;
class CameraHandler;
class EnemyAi;
class FortuneWheel;
class King;
class Map;
class MiniShop;
class RunSummary;
class UpperBar;

// The scene's parts, handed over by its builder so that the game manager's
// OnCreate need not look through the whole scene for each; one left out is
// looked for. Every part of the manager reads the ones it needs from here.
struct GameParts {
  Map* map = nullptr;
  UpperBar* upperBar = nullptr;
  EnemyAi* ai = nullptr;
  King* king = nullptr;
  MiniShop* bottomBar = nullptr;
  AdsInitializer* adsInitializer = nullptr;
  FortuneWheel* fortuneWheel = nullptr;
  RunSummary* runSummary = nullptr;
  CameraHandler* cameraHandler = nullptr;
};

}  // namespace eg
