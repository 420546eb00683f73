// The tiles of the board's window, rotated as it scrolls.
#include "board/TileGrid.h"

#include "board/Tile.h"
#include "board/TileCreator.h"

namespace eg {

void TileGrid::Generate(int32_t width_, int32_t height_, TileCreator* creator,
                        SceneObject& parent) {
  width = width_;
  height = height_;
  // Cells are stored row by row from the bottom, at x + y * width. Each slot starts null, so
  // without a creator At returns null for every cell and the other methods skip the gaps.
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

// In a column of three, tiles a, b, c from the bottom become b, c, a. The same tile objects stay
// in the grid; just their slots change.
void TileGrid::RotateUp(TileCreator* creator) {
  for (int32_t x = 0; x < width && !tiles.empty(); ++x) {
    // Kept aside because the shift below overwrites this slot first.
    Tile* bottom = tiles[size_t(x)];
    for (int32_t y = 0; y + 1 < height; ++y)
      tiles[size_t(x + y * width)] = tiles[size_t(x + (y + 1) * width)];
    tiles[size_t(x + (height - 1) * width)] = bottom;
    if (creator && bottom) creator->ChangeTile(*bottom);
  }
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
