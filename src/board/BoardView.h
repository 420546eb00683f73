// The board's lists as the movement rules see them.
#pragma once
#include <vector>

#include "board/Move.h"
#include "board/MoveRules.h"
#include "types/Team.h"
#include "engine/Int2.h"

namespace eg {

class ChessPiece;
class Map;

// The board's own lists as the movement rules see them: every cell looked
// at is a pass over all pieces and items. The board's checks, the highlight
// while dragging and the player's tools move on it; the opponent's index
// must answer as it does.
class BoardView {
 public:
  explicit BoardView(const Map& map) : map(map) {}

  int Width() const;
  int Height() const;
  bool IsWalkable(Int2 c) const;
  CellView LookAt(Int2 c, Team team) const;

  // cp's moves, appended in the rules' order.
  void AppendMoves(const ChessPiece& cp, std::vector<Move>& out) const;
  // The moves of every listed piece of a team other than the opponent's, in
  // list order: a cell two pieces reach is listed twice.
  void AppendPlayerMoves(std::vector<Move>& out) const;

 private:
  const Map& map;
};

}  // namespace eg
