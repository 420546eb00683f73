#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eg {

class ChessPiece;
class King;
class Map;

// The opponent: every waitTime seconds of real time it sends every free
// enemy piece to its best cell, or makes it wait. A one-step evaluation:
// the value captured, less the piece's cost for every player's move onto the
// cell, nearer the king breaking ties.
class EnemyAi : public Behaviour {
 public:
  std::vector<Ref<ChessPiece>> chessPieces;
  Map* map = nullptr;
  float waitTime = 0.1f;
  Ref<King> king;

  // Must listen to the board before the game manager's start announces pieces.
  int StartOrder() const override { return -10; }
  void Start() override;

  void AddChessPiece(ChessPiece& cp);
  void RemoveChessPiece(ChessPiece& cp);
  void StartAI();
  void StopAI();

  // One decision pass over every free enemy piece.
  void DecidePass();

 private:
  Routine RandomMove();
};

}  // namespace eg
