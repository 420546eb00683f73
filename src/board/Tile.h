// The object of one board cell.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Int2.h"
#include "platform/Rgba.h"

namespace eg {

class WorldSprite;

// The object of one board cell.
class Tile : public Behaviour {
 public:
  static constexpr Rgba kShowTint{0.46f, 0.625f, 0.925f, 1};
  // Odd cells are drawn this much darker, so the board reads as a checker.
  static constexpr float kOddCellShade = 0.87f;
  // A tint only darkens; a shown cell also glows with this share of its tint.
  static constexpr float kShowGlow = 0.45f;

  WorldSprite* spriteRenderer = nullptr;
  bool IsWalkable = true;
  Int2 Pos;  // world cell: column and world row

  void Show();
  void Unshow();
  // Shades the sprite by the cell it stands on; whenever Pos changes.
  void ShadeByCell();
};

}  // namespace eg
