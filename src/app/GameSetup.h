#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace eg {

class AudioSink;
struct CommandLine;

// The engine set-up every way of running the game shares: the headless
// runner, the window runner and the tests' game.
class GameSetup {
 public:
  // The engine a command line asks for; the data folder is `defaultDataDir`
  // when it names none. The screen is the runner's business.
  static EngineConfig ConfigFor(const CommandLine& options, const std::string& defaultDataDir);
  // Advertising settings as "name value" pairs, applied in order.
  using AdSettingList = std::vector<std::pair<std::string, std::string>>;

  // The engine of one game: its sounds go to `sink` (null until a backend
  // gives one), the house ads are its ad network, set up by the data
  // folder's "ads.txt" and then by `adSettings`, and the game's scenes are
  // registered, none loaded yet.
  static std::unique_ptr<Engine> CreateEngine(const EngineConfig& config, AudioSink* sink,
                                              const AdSettingList& adSettings = {});

  // The per-user data folder used when none is given. Without a home it is
  // a folder where the game was started, and `tell` hears where.
  static std::string DefaultDataDir(std::ostream* tell = nullptr);
  static std::string DefaultResourceDir();
};

}  // namespace eg
