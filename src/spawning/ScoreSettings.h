// The spawn settings reader, an authoring aid.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "spawning/SpawnSettings.h"

namespace eg {

// An authoring aid: at start, reads "Assets/spawns.txt" (relative to the
// working directory) and logs the formation of the first band's second
// piece row. The game never queries what it reads; on a device without the
// file it logs one line and does nothing else.
class ScoreSettings : public Behaviour {
 public:
  static constexpr const char* kPath = "Assets/spawns.txt";

  void OnStart() override;

  // Replaces scoreKeys with the file's bands, read in the engine's current
  // number culture. False after an error, which is logged; the bands read
  // before it stay.
  bool ReadScores();
  // The same from the file at path, which the log line of an error names.
  bool ReadScores(const std::string& path);

  std::vector<SpawnSettings::ScoreKeys> scoreKeys;
};

}  // namespace eg
