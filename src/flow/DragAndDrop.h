#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eg {

class ChessPiece;
class SceneObject;
class Map;

// Press on one of the player's pieces, drag, release over the target cell.
// The piece asks the board whether the cell is legal.
class DragAndDrop : public Behaviour {
 public:
  Ref<ChessPiece> cp;
  Map* map = nullptr;
  SceneObject* moveDirection = nullptr;

  void OnStart() override;
  void OnFrame() override { PointerInput(); }
  // Reads the primary pointer, once a frame; no key is read anywhere.
  void PointerInput();

 private:
  void Press();
  void Release();
};

}  // namespace eg
