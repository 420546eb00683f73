// Any bytes as the "spawns" table of the real board: the game starts, then
// the board scrolls and spawns at scores across every band, with the
// built-in player moving in between.
#include "FuzzInput.h"
#include "app/AutoPlayer.h"
#include "flow/GameManager.h"
#include "engine/Engine.h"
#include "scenes/GameScenes.h"

namespace {

void Play(eg::Engine& engine, eg::AutoPlayer& player, int frames) {
  for (int i = 0; i < frames && !player.Finished(); ++i) {
    player.BeforeFrame();
    engine.Frame(1.0 / 60);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eg::RecordingAudioSink sounds;  // outlives the engine: its sound players stop on it
  eg::EngineConfig config;
  config.resourceDir = EG_SOURCE_DIR "/resources";  // the other resources as shipped
  eg::Engine engine(config);
  engine.audio.SetSink(&sounds);
  engine.resources.Override("spawns", eg::fuzz::Text(data, size));
  eg::GameScenes::Register(engine);
  engine.LoadSceneNow(eg::GameScenes::kGame);
  eg::AutoPlayer player(engine);
  Play(engine, player, 30);  // the player presses start
  const int loads = engine.SceneLoadCount();
  for (int32_t score : {0, 400, 900, 1500, 2100, 2499}) {
    // A lost king goes back to the menu, and the board with it: look the
    // manager up afresh each time.
    if (engine.SceneLoadCount() != loads) break;
    auto* game = engine.ActiveScene()->FindFirst<eg::GameManager>(true);
    if (!game) break;
    game->SetScore(score);
    game->MoveMap();
    game->GenerateOnScroll();
    Play(engine, player, 10);
  }
  return 0;
}
