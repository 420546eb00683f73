// Countdowns kept out from under the top bar, and with their pieces.
#pragma once
#include "engine/Behaviour.h"

namespace eg {

class ChessPiece;
class LayoutRect;

// A piece on the highest rows in view stands under the top bar, and so
// would its countdown. Such a countdown is drawn just below the bar's lower
// edge instead, where it can be read; any other stays under its piece. A
// piece whose cell is not on the screen at all (above the window, before the
// board scrolls it in) keeps its countdown under it, out of sight with it,
// rather than have it float below the bar for no piece the player sees.
// Drawing only: the label moves, the piece does not.
class CountdownPlacement : public Behaviour {
 public:
  static constexpr float kBelowPiece = -0.36f;  // the label's place under its piece, in cells
  static constexpr float kGap = 0.04f;          // cells between the bar and a moved label

  LayoutRect* cover = nullptr;  // the top bar

  // Where a piece's countdown goes: y is the label's place from its piece.
  struct Place {
    bool onScreen = true;  // some of the piece's cell is on the screen
    bool raised = false;   // drawn below the bar instead of under its piece
    float y = kBelowPiece;
  };
  Place PlaceOf(const ChessPiece& cp) const;

  void OnFrame() override;
};

}  // namespace eg
