// What a row of scrolling does to the pieces and items on the board.
#pragma once

namespace eg {

class BoardLists;

// What one row of scrolling does to the board's lists: every piece and item
// goes down a row in the window, and what falls below it leaves the board,
// as does an enemy pawn that comes to the bottom row. The board has counted
// the row and turned its tiles first.
class BoardScroll {
 public:
  static void LowerOneRow(BoardLists& lists);
};

}  // namespace eg
