#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eg {

class ChessPiece;
class GameObject;
class Map;

// Press on one of the player's pieces, drag, release over the target cell.
// The piece asks the board whether the cell is legal.
class DragAndDrop : public Behaviour {
 public:
  Ref<ChessPiece> cp;
  Map* map = nullptr;
  GameObject* moveDirection = nullptr;

  void Start() override;
  void Update() override { KeyboardInput(); }
  // Despite its name it reads only the primary pointer.
  void KeyboardInput();

 private:
  void Press();
  void Release();
};

}  // namespace eg
