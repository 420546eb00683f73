/*
 * Sets up a whole game without a window and plays its fixed-step run. The constructor builds the
 * engine and its dump and loads the menu, so Run starts with a scene in place.
 */
#include "app/HeadlessRunner.h"

#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "app/StateDump.h"
#include "engine/Engine.h"
#include "scenes/GameScenes.h"

namespace eg {

HeadlessRunner::HeadlessRunner(const CommandLine& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err) {
  // Made before the configuration, which needs its path. When a data folder is given, the empty
  // default passed below goes unused.
  if (options_.dataDir.empty()) scratch_ = std::make_unique<TemporaryFolder>("endless-gambit-");
  EngineConfig config = GameSetup::ConfigFor(options_, scratch_ ? scratch_->Path() : std::string());
  config.writes = PersistentData::Writes::AtFrameEnd;
  config.screenWidth = options_.screenWidth;
  config.screenHeight = options_.screenHeight;
  engine_ = GameSetup::CreateEngine(config, &sounds_, options_.adSettings);
  dump_ = std::make_unique<StateDump>(*engine_, &sounds_);
  engine_->LoadSceneNow(GameScenes::kMenu);
}

HeadlessRunner::~HeadlessRunner() = default;

int HeadlessRunner::Run() {
  const int code = FrameLoop(*engine_, driver_, *dump_, options_, out_, err_).Run();
  // Printed whatever the exit code.
  FrameLoop::PrintStats(*engine_, options_, err_);
  return code;
}

}  // namespace eg
