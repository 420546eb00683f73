#include "app/GameSetup.h"

#include <cstdlib>

#include "ads/AdSettings.h"
#include "ads/HouseAdProvider.h"
#include "app/CommandLine.h"
#include "flow/SavedGameFile.h"
#include "scenes/GameScenes.h"
#include "spawning/CustomScore.h"

namespace eg {

EngineConfig GameSetup::ConfigFor(const CommandLine& options, const std::string& defaultDataDir) {
  EngineConfig config;
  config.dataDir = options.dataDir.empty() ? defaultDataDir : options.dataDir;
  config.resourceDir = DefaultResourceDir();
  config.seed = options.seed;
  config.culture = options.culture;
  config.echoLog = options.verbose;
  return config;
}

std::unique_ptr<Engine> GameSetup::CreateEngine(const EngineConfig& config, AudioSink* sink,
                                                const AdSettingList& adSettings) {
  auto engine = std::make_unique<Engine>(config);
  // What writes of a game that was killed half way left in the folder.
  engine->files.RemoveAbandonedTemporaries("");
  const SavedGameFile savedGame(*engine);
  savedGame.ClearLeftovers();
  savedGame.ReadAhead();
  engine->audio.SetSink(sink);
  AdSettings ads = AdSettings::Read(engine->files, engine->log);
  for (const auto& [name, value] : adSettings)
    if (const std::optional<std::string> why = ads.Set(name, value)) engine->log.Write(*why);
  engine->ads.Install(std::make_unique<HouseAdProvider>(engine->ads.events, ads));
  GameScenes::Register(*engine, ads);
  // Parsed now, at start-up, rather than in the frame the first run starts.
  CustomScore::ReadAhead(*engine);
  return engine;
}

std::string GameSetup::DefaultDataDir() {
  // The same folder the window build gets from SDL on Linux.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/endless-gambit";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/endless-gambit";
  return "endless-gambit-data";
}

std::string GameSetup::DefaultResourceDir() {
  if (const char* dir = std::getenv("EG_RESOURCE_DIR"); dir && *dir) return dir;
  return EG_RESOURCE_DIR;
}

}  // namespace eg
