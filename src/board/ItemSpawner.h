// Items spawned from the spawn table.
#pragma once
#include <cstdint>

namespace eg {

class Map;

// Random items from the spawn table: the score's band, one of its item rows
// by chance, and a drawn number of items of that row's kind and amount, each
// on a random free cell near the top. An advertisement row needs bonus items
// allowed, and gives the wheel's spin without the advertisement when ads are off.
class ItemSpawner {
 public:
  explicit ItemSpawner(Map& map) : map(map) {}

  // (x, y) is the cell; kChooseCell in either asks for a free one.
  void Spawn(int32_t score, bool bonusEnabled, bool adsEnabled, int32_t x, int32_t y);

 private:
  Map& map;
};

}  // namespace eg
