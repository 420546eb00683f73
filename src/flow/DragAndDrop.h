#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace eg {

class ChessPiece;
class DragPreview;
class SceneObject;
class Map;

// Press on one of the player's pieces, drag, release over the target cell.
// The piece asks the board whether the cell is legal.
class DragAndDrop : public Behaviour {
 public:
  Ref<ChessPiece> cp;
  Map* map = nullptr;
  SceneObject* moveDirection = nullptr;
  DragPreview* preview = nullptr;  // the ghost and the travel time, when the scene has them
  // The pointer went up: a held piece was let go, after its move was asked
  // for, or it died in the hand.
  Event<> OnReleased;

  void OnStart() override;
  void OnFrame() override { PointerInput(); }
  // Reads the primary pointer, once a frame; no key is read anywhere.
  void PointerInput();
  // The pointer holds one of the player's pieces.
  bool Holding() const { return cp.Exists(); }

 private:
  void Press();
  void Release();
  void Follow();
};

}  // namespace eg
