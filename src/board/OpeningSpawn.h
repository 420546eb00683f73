// The first items and pawns of a fresh run.
#pragma once

namespace eg {

class Map;

// The opening of a fresh run: four items near the king at once, and six
// enemy pawns a moment later, on world rows 20 to 22, partly above the top
// row. Nothing tests the cells for being free.
class OpeningSpawn {
 public:
  static constexpr double kPawnDelay = 1.25;  // seconds of game time after the items
  static constexpr float kPawnMoveTime = 1.8f;
  static constexpr float kPawnWaitTime = 1.8f;

  static void PlaceItems(Map& map);
  static void PlacePawns(Map& map);
};

}  // namespace eg
