#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"

namespace eg {

std::string HeadlessRunner::DefaultDataDir() {
  // The same folder the window build gets from SDL on Linux.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/endless-gambit";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/endless-gambit";
  return "endless-gambit-data";
}

std::string HeadlessRunner::DefaultResourceDir() {
  if (const char* dir = std::getenv("EG_RESOURCE_DIR"); dir && *dir) return dir;
  return EG_RESOURCE_DIR;
}

HeadlessRunner::HeadlessRunner(const CommandLine& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err) {
  EngineConfig config;
  config.dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  config.resourceDir = DefaultResourceDir();
  config.seed = options_.seed;
  config.screenWidth = options_.screenWidth;
  config.screenHeight = options_.screenHeight;
  config.culture = options_.culture;
  config.echoLog = options_.verbose;
  engine_ = std::make_unique<Engine>(config);
  engine_->audio.SetSink(&sounds_);
  dump_ = std::make_unique<StateDump>(*engine_, &sounds_);
  GameScenes::Register(*engine_);
  engine_->LoadSceneNow(GameScenes::kMenu);
}

HeadlessRunner::~HeadlessRunner() = default;

int HeadlessRunner::Run() {
  const double step = options_.step;
  auto frame = [this](double dt) { engine_->Frame(dt); };
  if (!options_.script.empty()) {
    std::ifstream in(options_.script, std::ios::binary);
    if (!in) {
      err_ << "cannot read the script " << options_.script << "\n";
      return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ScriptRunner script(*engine_, *dump_, frame, step, out_);
    std::string error;
    if (script.Run(text.str(), error) != 0) {
      err_ << options_.script << ": " << error << "\n";
      return 2;
    }
  }
  long frames = 0;
  if (options_.frames) frames = *options_.frames;
  if (options_.seconds) frames = long(std::ceil(*options_.seconds / step - 1e-9));
  for (long i = 0; i < frames && !engine_->QuitRequested(); ++i) frame(step);
  return 0;
}

}  // namespace eg
