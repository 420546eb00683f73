// The board's lists as the movement rules see them.
#pragma once
#include <vector>

#include "board/Move.h"
#include "board/MoveRules.h"
#include "types/Team.h"
#include "engine/Int2.h"

namespace eg {

class BoardLists;
class ChessPiece;
class TileGrid;

// The board's own lists as the movement rules see them: every cell looked
// at is a pass over all pieces and items. The board's checks, the highlight
// while dragging and the player's tools move on it; the opponent's index
// must answer as it does.
class BoardView {
 public:
  BoardView(const BoardLists& lists, const TileGrid& tiles, Int2 size)
      : lists_(lists), tiles_(tiles), size_(size) {}

  int Width() const;
  int Height() const;
  bool IsWalkable(Int2 c) const;
  CellView LookAt(Int2 c, Team team) const;

  // cp's moves, in the rules' order.
  std::vector<Move> Moves(const ChessPiece& cp) const;
  // The moves of every listed piece of a team other than the opponent's, in
  // list order: a cell two pieces reach is listed twice.
  std::vector<Move> PlayerMoves() const;

 private:
  const BoardLists& lists_;
  const TileGrid& tiles_;
  Int2 size_;  // the board's, even before its tiles are made
};

}  // namespace eg
