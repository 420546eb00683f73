// What a held piece would do, shown while it is dragged.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace eg {

class ChessPiece;
class Map;
class WorldSprite;
class WorldText;

// While the player drags a piece: a faint ghost of it under the finger, and
// beside the move marker the seconds the move to the cell under the finger
// would take (one decimal), on a cell the piece may go to. So the time law
// is learnt by playing. Drawing only; the drag itself is DragAndDrop's.
class DragPreview : public Behaviour {
 public:
  static constexpr float kGhostAlpha = 0.35f;

  WorldSprite* ghost = nullptr;
  WorldText* travelTime = nullptr;
  Vec3 labelOffset{0.62f, 0.42f, 0};  // from the marker

  // pointer: the pointer's world point.
  void Show(const ChessPiece& cp, const Map* map, Vec3 pointer);
  void Hide();

  bool Shown() const;
  // The travel time shown, or empty on a cell the piece cannot go to.
  const std::string& TravelTimeText() const;
};

}  // namespace eg
