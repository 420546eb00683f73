// The object of one board cell.
#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Int2.h"
#include "engine/Rgba.h"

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
  // A shown cell is also ringed, in a colour that stands out from the tiles of
  // its level in every skin (at least 3:1 against both checker shades): dark
  // on the light tiles of the first two levels, pale on the dark last one.
  static constexpr Rgba kShowRingOnLight{0.02f, 0.02f, 0.07f, 1};
  static constexpr Rgba kShowRingOnDark{1.0f, 0.95f, 0.62f, 1};
  static constexpr int32_t kDarkLevel = 2;

  WorldSprite* spriteRenderer = nullptr;
  WorldSprite* showRing = nullptr;  // shown with the tint, hidden otherwise
  // The world cell: column and world row.
  Int2 Pos() const { return pos_; }
  void SetPos(Int2 cell) { pos_ = cell; }
  bool IsWalkable() const { return isWalkable_; }
  void SetIsWalkable(bool walkable) { isWalkable_ = walkable; }
  // The board level its sprite was picked for.
  int32_t Level() const { return level_; }
  void SetLevel(int32_t level) { level_ = level; }

  void Show();
  static Rgba RingColor(int32_t level) { return level >= kDarkLevel ? kShowRingOnDark : kShowRingOnLight; }
  void Unshow();
  // Shades the sprite by the cell it stands on; whenever Pos changes.
  void ShadeByCell();

 private:
  Int2 pos_;
  bool isWalkable_ = true;
  int32_t level_ = 0;
};

}  // namespace eg
