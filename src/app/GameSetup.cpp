#include "app/GameSetup.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "ads/AdSettings.h"
#include "ads/HouseAdProvider.h"
#include "app/CommandLine.h"
#include "flow/SavedGameFile.h"
#include "scenes/GameScenes.h"
#include "spawning/CustomScore.h"
#include "engine/ScriptedDevice.h"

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
  // A backend with a device of its own installs it over this one.
  engine->device.Install(std::make_unique<ScriptedDevice>());
  GameScenes::Register(*engine, ads);
  // Parsed now, at start-up, rather than in the frame the first run starts.
  CustomScore::ReadAhead(*engine);
  return engine;
}

std::string GameSetup::DefaultDataDir(std::ostream* tell) {
  // The same folder the window build gets from SDL on Linux.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/endless-gambit";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/endless-gambit";
  // Where the game was started from: a player looking for the progress later must be told.
  std::error_code ec;
  std::string dir = std::filesystem::absolute("endless-gambit-data", ec).string();
  if (ec) dir = "endless-gambit-data";
  if (tell)
    *tell << "endless-gambit: neither XDG_DATA_HOME nor HOME is set; progress is kept in \"" << dir
          << "\"\n";
  return dir;
}

std::string GameSetup::DefaultResourceDir() {
  if (const char* dir = std::getenv("EG_RESOURCE_DIR"); dir && *dir) return dir;
  return EG_RESOURCE_DIR;
}

}  // namespace eg
