#pragma once
#include <string>
#include <vector>

namespace eg {

// Writes a spawn table in the resource's line format, for tests that need
// generation to make exactly what they expect.
struct SpawnText {
  struct PieceRow {
    float percentage = 1;
    std::string formation;
    float minSpeed = 1, maxSpeed = 1, minGear = 1, maxGear = 1;
  };
  struct ItemRow {
    float percentage = 1;
    int kind = 0;  // a CollectableType value
    int amount = 1;
  };
  struct Band {
    float percentage = 1;
    int minPieces = 1, maxPieces = 1;
    int minItems = 1, maxItems = 1;
    std::vector<PieceRow> pieces;
    std::vector<ItemRow> items;
  };

  static std::string Write(const std::vector<Band>& bands);
};

}  // namespace eg
