// The tiles of the board's window, rotated as it scrolls.
#include "board/TileGrid.h"

#include <algorithm>
#include <optional>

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

// A resumed game scrolls hundreds of rows in one frame: dressing a tile
// (its place, shade and sprite) for each of them was most of that frame.
void TileGrid::RotateUp(TileCreator* creator, int32_t rows) {
  if (tiles.empty() || rows <= 0) return;
  // Looks by the tile's place before the rotation: row r's bottom tiles
  // are those that stood r rows up, modulo the height.
  std::vector<std::optional<TileCreator::Look>> looks(tiles.size());
  if (creator)
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t x = 0; x < width; ++x) {
        const size_t at = size_t(x + (r % height) * width);
        if (tiles[at]) looks[at] = creator->NextLook();
      }
  std::vector<Tile*> before = tiles;
  for (size_t at = 0; at < before.size(); ++at)
    if (before[at] && looks[at]) creator->Dress(*before[at], *looks[at]);
  const size_t shift = size_t(rows % height) * size_t(width);
  std::rotate_copy(before.begin(), before.begin() + std::ptrdiff_t(shift), before.end(), tiles.begin());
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
