// What the run earned in one go, and where.
#pragma once
#include <cstdint>

#include "engine/Int2.h"

namespace eg {

// Raised by the game manager after a bounty or a collected item has raised
// one of the run's counters, with the grid cell it happened on.
struct Earning {
  enum class Counter { WhitePoints, DarkPoints, Score };
  Counter counter = Counter::WhitePoints;
  int32_t amount = 0;
  Int2 cell;
};

}  // namespace eg
