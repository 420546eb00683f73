// The cells where a piece of one side would be taken.
#pragma once
#include <cstdint>
#include <vector>

#include "types/Team.h"
#include "engine/Int2.h"

namespace eg {

class OccupancyIndex;

// Every window cell a piece of the other side attacks: where one of the
// threatened side's pieces, standing there, could be taken. A piece attacks
// every cell its move rules reach, a cell held by one of its own side
// included (taking that piece would be answered), except a pawn, which
// takes only on its two forward diagonals, empty or not, and never on the
// cell in front of it that it walks to. Unlike the threat map, which counts
// where the other side could move, this is what a player must keep clear of.
class AttackMap {
 public:
  explicit AttackMap(Team threatened = Team::Player) : threatened_(threatened) {}

  void Refresh(const OccupancyIndex& index);
  bool At(Int2 cell) const;
  // The attacked cells, bottom row first, left to right.
  const std::vector<Int2>& Cells() const { return cells_; }

 private:
  void Mark(const OccupancyIndex& index, Int2 cell);

  Team threatened_;
  int32_t width_ = 0;
  std::vector<uint8_t> attacked_;  // per window cell, row by row
  std::vector<Int2> cells_;
  std::vector<int32_t> looked_;  // one piece's reach, kept from pass to pass
};

}  // namespace eg
