// Which pieces an item effect's sweep would change now.
#pragma once

namespace eg {

class ChessPiece;
struct EffectRun;

// The rule every sweep applies to a piece, in one place, so that what a
// dragged item's aim marks is what its sweeps then do: a piece at rest on
// the square; for a bomb, one of the other side; for a modifier, one of the
// side it acts on (the own side warmed, the other frozen) whose time a
// temporary change keeps within 0.1 … 5 (a lasting change is limited
// afterwards and so always made). Whether this use changed the piece
// already is the run's own list.
class EffectReach {
 public:
  static bool Changes(const EffectRun& run, const ChessPiece& cp);
};

}  // namespace eg
