// The rules the board's lists and grid keep between frames.
#pragma once
#include <string>

#include "engine/Int2.h"

namespace eg {

class BoardLists;
class Log;
class TileGrid;

// The rules the board's lists and grid keep between frames, for builds with
// asserts on: no piece or item listed twice, a listed piece that is still
// there has not died, and the grid holds one tile of its own per window cell.
// A listed entry whose object is gone is allowed: a piece may die without
// the board's say (the run ends, a test kills it), and its handle tells.
class BoardConsistency {
 public:
  // The first rule broken, or empty; size is the board's window.
  static std::string FirstFault(const BoardLists& lists, const TileGrid& tiles, Int2 size);
  // Writes the fault to the log, "board: " first, and asserts there is none.
  static void Check(const BoardLists& lists, const TileGrid& tiles, Int2 size, Log& log);
};

}  // namespace eg
