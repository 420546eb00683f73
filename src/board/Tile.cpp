// The object of one board cell.
#include "board/Tile.h"

#include "platform/WorldSprite.h"

namespace eg {

void Tile::Show() {
  if (spriteRenderer) spriteRenderer->color = kShowTint;
}

void Tile::Unshow() {
  if (spriteRenderer) spriteRenderer->color = Rgba::White();
}

}  // namespace eg
