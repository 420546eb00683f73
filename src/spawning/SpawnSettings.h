// The records the spawn settings reader fills.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "types/CollectableType.h"
#include "engine/Rgba.h"

namespace eg {

// The records of the spawn settings file that ScoreSettings reads: a plainer
// copy of the spawn table, kept as written (no sorting).
class SpawnSettings {
 public:
  struct PieceKeys {
    Rgba color;
    float percentage = 0;
    std::string formation;
    float minSpeed = 0;
    float maxSpeed = 0;
    float minGear = 0;
    float maxGear = 0;

    const std::string& Formation() const { return formation; }
  };

  struct CollectableKeys {
    Rgba color;
    float percentage = 0;
    CollectableType type = CollectableType::None;
    int32_t amount = 0;
  };

  struct ScoreKeys {
    int32_t minPiecesToSpawn = 0;
    int32_t maxPiecesToSpawn = 0;
    int32_t minCollectableToSpawn = 0;
    int32_t maxCollectableToSpawn = 0;
    Rgba color;
    float percentage = 0;  // bound as a fraction of the winning score
    std::vector<PieceKeys> piecesKeys;
    std::vector<CollectableKeys> collectableKeys;

    float Percentage() const { return percentage; }
    // The piece row at that index, or nullptr past the end.
    const PieceKeys* GetPieceKey(size_t index) const;
  };
};

}  // namespace eg
