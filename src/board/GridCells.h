// Named cells and rows of the board's grid.
#pragma once
#include <cstdint>

#include "engine/Int2.h"
#include "engine/Int3.h"

namespace eg {

// Grid cells are cells of the board's window: row 0 is its bottom row now.
// World cells are cells of the endless column: a grid row plus the rows the
// board has scrolled (its yDisplacement) is a world row. These two are the
// only conversions; a world cell stands at the pieces' depth.
inline constexpr int32_t kPieceDepth = -2;
constexpr Int3 GridToPos(Int2 cell, int32_t yDisplacement) {
  return {cell.x, cell.y + yDisplacement, kPieceDepth};
}
constexpr Int2 PosToGrid(Int3 world, int32_t yDisplacement) {
  return {world.x, world.y - yDisplacement};
}

// A search for a free cell that finds none answers this.
inline constexpr Int2 kNoCell{-1, -1};

// -1 in either coordinate asks a generation operation to choose the cell.
inline constexpr int32_t kChooseCell = -1;
constexpr bool AsksToChoose(int32_t x, int32_t y) { return x == kChooseCell || y == kChooseCell; }

// The bottom row now on the board: enemy pawns leave the board there.
inline constexpr int32_t kBottomRow = 0;

// New pieces of a formation, and the first free cell, are found on this row
// and above, whatever the board's height.
inline constexpr int32_t kLowestSpawnRow = 17;

}  // namespace eg
