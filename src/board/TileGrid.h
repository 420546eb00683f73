// The tiles of the board's window, rotated as it scrolls.
#pragma once
#include <cstdint>
#include <vector>

#include "board/Move.h"

namespace eg {

class SceneObject;
class Tile;
class TileCreator;

// The tile objects of the board's window, one per cell, row by row from the
// bottom. Scrolling brings the bottom row round to the top, so the tiles
// live as long as the board and plain pointers to them do.
class TileGrid {
 public:
  // Makes every cell's tile with the creator, under parent. Without a
  // creator the cells stay without tiles.
  void Generate(int32_t width, int32_t height, TileCreator* creator, SceneObject& parent);
  Tile* At(int32_t x, int32_t y) const;
  const std::vector<Tile*>& All() const { return tiles; }
  // Each column's bottom tile goes to its top, left to right, and the
  // creator places it on the next world row: it counts tiles in that order.
  void RotateUp(TileCreator* creator);
  void Show(const std::vector<Move>& moves);
  void UnshowAll();

 private:
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Tile*> tiles;
};

}  // namespace eg
