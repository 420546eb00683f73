// Countdowns kept out from under the top bar.
#pragma once
#include "engine/Behaviour.h"

namespace eg {

class LayoutRect;

// A piece on the highest rows in view stands under the top bar, and so
// would its countdown. Such a countdown is drawn just below the bar's lower
// edge instead, where it can be read; any other stays under its piece.
// Drawing only: the label moves, the piece does not.
class CountdownPlacement : public Behaviour {
 public:
  static constexpr float kBelowPiece = -0.36f;  // the label's place under its piece, in cells
  static constexpr float kGap = 0.04f;          // cells between the bar and a moved label

  LayoutRect* cover = nullptr;  // the top bar

  void OnFrame() override;
};

}  // namespace eg
