// The object of one board cell.
#include "board/Tile.h"

#include "engine/SceneObject.h"
#include "engine/WorldSprite.h"

namespace eg {

void Tile::Show() {
  if (showRing) {
    showRing->color = RingColor(level_);
    showRing->Object().SetActive(true);
  }
  if (!spriteRenderer) return;
  spriteRenderer->color = kShowTint;
  // Each colour channel glows at 0.45 of its tint, so red is 0.46 * 0.45 = 0.207.
  spriteRenderer->light = {kShowTint.r * kShowGlow, kShowTint.g * kShowGlow, kShowTint.b * kShowGlow, kShowTint.a};
}

void Tile::Unshow() {
  if (showRing) showRing->Object().SetActive(false);
  if (!spriteRenderer) return;
  spriteRenderer->color = Rgba::White();
  spriteRenderer->light = {0, 0, 0, 0};
}

void Tile::ShadeByCell() {
  // Tested against 0, not 1: an odd negative sum leaves -1. Even cells are set back to 1, since a
  // recycled tile may arrive dark.
  if (spriteRenderer) spriteRenderer->shade = (pos_.x + pos_.y) % 2 != 0 ? kOddCellShade : 1.0f;
}

}  // namespace eg
