// Items spawned from the spawn table.
#pragma once
#include <cstdint>

#include "board/FreeCells.h"

namespace eg {

class BoardPlacement;
class CustomScore;
class Random;

// Random items from the spawn table: the score's band, one of its item rows
// by chance, and a drawn number of items of that row's kind and amount, each
// on a random free cell near the top. An advertisement row needs bonus items
// allowed, and gives the wheel's spin without the advertisement when ads are off.
class ItemSpawner {
 public:
  ItemSpawner(const CustomScore& table, FreeCells cells, Random& random)
      : table_(table), cells_(cells), random_(random) {}

  // (x, y) is the cell; kChooseCell in either asks for a free one. The
  // items go on the board through board.
  void Spawn(int32_t score, bool bonusEnabled, bool adsEnabled, int32_t x, int32_t y,
             BoardPlacement& board);

 private:
  const CustomScore& table_;
  FreeCells cells_;
  Random& random_;
};

}  // namespace eg
