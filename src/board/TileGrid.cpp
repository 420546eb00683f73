// The tiles of the board's window, rotated as it scrolls.
#include "board/TileGrid.h"

#include <algorithm>

#include "board/Tile.h"
#include "board/TileCreator.h"

namespace eg {

void TileGrid::Generate(int32_t width_, int32_t height_, TileCreator* creator,
                        SceneObject& parent) {
  width = width_;
  height = height_;
  tiles.assign(size_t(width * height), nullptr);
  if (!creator) return;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      tiles[size_t(x + y * width)] = &creator->GenerateTile(parent);
}

Tile* TileGrid::At(int32_t x, int32_t y) const {
  if (x < 0 || x >= width || y < 0 || y >= height || tiles.empty()) return nullptr;
  return tiles[size_t(x + y * width)];
}

void TileGrid::RotateUp(TileCreator* creator) {
  if (tiles.empty()) return;
  // Each column's bottom tile to its top is the bottom row to the top, in
  // one move; a restored run scrolls hundreds of rows in one frame.
  std::rotate(tiles.begin(), tiles.begin() + width, tiles.end());
  if (!creator) return;
  for (int32_t x = 0; x < width; ++x)
    if (Tile* top = tiles[size_t(x + (height - 1) * width)]) creator->ChangeTile(*top);
}

void TileGrid::Show(const std::vector<Move>& moves) {
  for (const Move& m : moves)
    if (Tile* t = At(m.pos.x, m.pos.y)) t->Show();
}

void TileGrid::UnshowAll() {
  for (Tile* t : tiles)
    if (t) t->Unshow();
}

}  // namespace eg
