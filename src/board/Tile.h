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

  WorldSprite* spriteRenderer = nullptr;
  bool IsWalkable = true;
  Int2 Pos;  // world cell: column and world row

  void Show();
  void Unshow();
};

}  // namespace eg
