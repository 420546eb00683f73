// What a move request and an arrival mean on the board.
#pragma once
#include "board/Fight.h"
#include "engine/Event.h"
#include "engine/Int2.h"

namespace eg {

class BoardLists;
class BoardView;
class ChessPiece;

// What the board makes of a move, judged twice: a request is granted when
// the cell is one of the piece's moves now, and an arrival captures the
// piece standing there (or the arriving enemy dies on a protected player's
// piece), after which a player's piece picks up what lies there. A pawn
// that arrives on the bottom row then leaves the board.
class MoveResolution {
 public:
  // Fights are announced on onFight just before the loser leaves the lists.
  MoveResolution(BoardLists& lists, const Event<const Fight&>& onFight)
      : lists_(lists), onFight_(onFight) {}

  static bool CanMove(const BoardView& view, const ChessPiece& cp, Int2 desiredPos);
  void EndCpMove(Int2 pos, ChessPiece& cp);
  void DestroyCpIfOnEnd(Int2 pos, ChessPiece& cp);

 private:
  void Capture(Int2 pos, ChessPiece& cp);
  void PickUp(Int2 pos, const ChessPiece& cp);

  BoardLists& lists_;
  const Event<const Fight&>& onFight_;
};

}  // namespace eg
