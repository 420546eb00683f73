#pragma once
#include "engine/Behaviour.h"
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

  void OnStart() override;
  void OnFrame() override { PointerInput(); }
  // Reads the primary pointer, once a frame; no key is read anywhere.
  void PointerInput();

 private:
  void Press();
  void Release();
  void Follow();
};

}  // namespace eg
