// What a row of scrolling does to the pieces and items on the board.
#pragma once
#include <vector>

#include "engine/Ref.h"

namespace eg {

class ChessPiece;
class Collectable;
class Map;

// What one row of scrolling does to the board's lists: every piece and item
// goes down a row in the window, and what falls below it leaves the board,
// as does an enemy pawn that comes to the bottom row. The board has counted
// the row and turned its tiles first.
class BoardScroll {
 public:
  explicit BoardScroll(Map& map) : map(map) {}

  // Entries leave in one sweep after the pass, so the indexes hold during it.
  void LowerPieces(std::vector<Ref<ChessPiece>>& pieces);
  void LowerItems(std::vector<Ref<Collectable>>& items);

 private:
  Map& map;
};

}  // namespace eg
