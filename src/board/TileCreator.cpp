// Tiles made and recycled, dressed by a level that follows the score.
#include "board/TileCreator.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "board/Tile.h"
#include "types/SpriteBundle.h"
#include "engine/Engine.h"
#include "engine/WorldSprite.h"

namespace eg {

void TileCreator::ScoreChanged(int32_t score) {
  const int32_t d = maxScore / 3;
  if (d <= 0) return;  // no winning score, no levels
  // A negative score (a hand-edited store) stays on the first level.
  lvl = std::clamp(score / d, 0, 2);
}

// The column counter wraps after 8 columns whatever the board's width.
void TileCreator::Advance() {
  ++x;
  if (x >= 8) {
    ++y;
    x = 0;
  }
}

// "[x:y]", as printf's "[%d:%d]" writes it; printf cost more than the rest
// of a tile's making.
std::string TileCreator::CellName(int32_t x, int32_t y) {
  char column[12], row[12];  // an int32_t's digits and sign
  const auto columnDigits = size_t(std::to_chars(std::begin(column), std::end(column), x).ptr - column);
  const auto rowDigits = size_t(std::to_chars(std::begin(row), std::end(row), y).ptr - row);
  std::string name = "[";
  name.append(column, columnDigits).append(1, ':').append(row, rowDigits).append(1, ']');
  return name;
}

Tile& TileCreator::GenerateTile(SceneObject& parent) {
  Advance();
  Tile& tile = tileTemplate.Clone(GetScene(), &parent);
  tile.SetPos({x, y});
  tile.ShadeByCell();
  tile.SetIsWalkable(true);
  tile.Object().SetName(CellName(x, y));
  if (tile.spriteRenderer) tile.spriteRenderer->sprite = GetSprite();
  tile.SetLevel(lvl);
  tile.Object().SetLocalPosition({float(x) - 0.5f, float(y), 0});
  return tile;
}

TileCreator::Look TileCreator::NextLook() {
  Advance();
  return {y, DrawSprite()};
}

void TileCreator::Dress(Tile& tile, Look look) {
  tile.SetPos({tile.Pos().x, look.row});
  tile.ShadeByCell();
  tile.Object().SetPosition({float(tile.Pos().x), float(tile.Pos().y), 0});
  if (tile.spriteRenderer) tile.spriteRenderer->sprite = SpriteAt(look.sprite);
  tile.SetLevel(lvl);
}

// Without sprites nothing is drawn from the game's random numbers.
int32_t TileCreator::DrawSprite() {
  if (spritesBundle.sprites.empty()) return -1;
  const int32_t n = std::max(spritesBundle.spritesDiversity, 1);
  return GetEngine().random.Between(0, n - 1) + n * lvl;
}

std::string TileCreator::SpriteAt(int32_t index) const {
  return index >= 0 && size_t(index) < spritesBundle.sprites.size() ? spritesBundle.sprites[size_t(index)]
                                                                     : std::string();
}

std::string TileCreator::GetSprite() { return SpriteAt(DrawSprite()); }


}  // namespace eg
