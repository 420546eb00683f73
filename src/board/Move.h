// A candidate move and what it captures.
#pragma once
#include <cstdint>

#include "engine/Int2.h"

namespace eg {

// A candidate move: the target cell and the cost of the enemy it captures (0
// when it captures nothing).
struct Move {
  Int2 pos;
  int32_t value = 0;

  void ChangeValue(int32_t v) { value = v; }
  friend constexpr bool operator==(const Move&, const Move&) = default;
};

}  // namespace eg
