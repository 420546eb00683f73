// The board's part of the saved game: what is recorded, and restoring it.
#pragma once
#include <cstdint>
#include <vector>

#include "board/TileRecords.h"

namespace eg {

class BoardLists;
class BoardPlacement;
class ChessPiece;
class King;

// Records the board's items and pieces for the saved game, and restores
// them into a board that has not scrolled yet. A piece is recorded where it
// rests, or, in mid-move, on the cell its move began from (at its target
// when another piece has come to stand there): never two on one cell. Only
// its base times are kept.
class BoardSave {
 public:
  static TileRecords Capture(const BoardLists& lists, int32_t yDisplacement);
  // Everything goes to its saved cell raised by the scroll count; scrolling
  // the board that many times afterwards brings it back to its cell. The
  // run's king, when there is one, is moved there rather than made anew.
  static void Restore(const TileRecords& section, BoardPlacement& board, King* king);

 private:
  // Where each piece is recorded, in the order given.
  static std::vector<Int2> RestingCells(const std::vector<const ChessPiece*>& pieces);
  static void PlaceKing(const TileRecords::Piece& piece, Int2 cell, King& king);
};

}  // namespace eg
