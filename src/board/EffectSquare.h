// The square of cells an item's effect covers.
#pragma once
#include <cstdint>

#include "engine/Int2.h"

namespace eg {

// The cells (centre.x + i, centre.y + j) for i and j from -(limit + 1) to
// limit + 1: a side of 3, 5 or 7 cells for the limits 0, 1 and 2. Visited
// with i outside and j inside, both rising; not cut at the board's edges.
struct EffectSquare {
  Int2 centre;
  int32_t limit = 0;

  int32_t Reach() const { return limit + 1; }
  int32_t Side() const { return 2 * Reach() + 1; }
  bool Holds(Int2 c) const {
    const int32_t dx = c.x - centre.x, dy = c.y - centre.y;
    return dx >= -Reach() && dx <= Reach() && dy >= -Reach() && dy <= Reach();
  }
  template <class Visit>
  void ForEachCell(Visit&& visit) const {
    for (int32_t i = -Reach(); i <= Reach(); ++i)
      for (int32_t j = -Reach(); j <= Reach(); ++j) visit(Int2{centre.x + i, centre.y + j});
  }
};

}  // namespace eg
