#pragma once
#include <vector>

#include "ai/OccupancyIndex.h"
#include "ai/ThreatMap.h"
#include "board/Move.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace eg {

class ChessPiece;
class King;
class Map;

// The opponent: every waitTime seconds of real time it sends every free
// enemy piece to its best cell, or makes it wait. A one-step evaluation:
// the value captured, less the piece's cost for every player's move onto the
// cell, nearer the king breaking ties. A pass reads the board into a grid
// once and keeps the player's threats up to date as its own pieces start
// moving, so it costs little more than the moves it starts.
class EnemyAi : public Behaviour {
 public:
  std::vector<Ref<ChessPiece>> chessPieces;
  Map* map = nullptr;
  float waitTime = 0.1f;
  Ref<King> king;

  // Must listen to the board before the game manager's start announces pieces.
  int StartOrder() const override { return -10; }
  void OnStart() override;

  void AddChessPiece(ChessPiece& cp);
  void RemoveChessPiece(ChessPiece& cp);
  void StartAI();
  void StopAI();

  // One decision pass over every free enemy piece.
  void DecidePass();

 private:
  Routine RandomMove();
  // The best target of cp, or false when every candidate is worse than waiting.
  bool Choose(const ChessPiece& cp, Int2& best);
  void MeasureFrom(Int2 kingCell);
  void Follow(const ChessPiece& moved);

  OccupancyIndex index_;
  ThreatMap threats_;
  std::vector<float> kingDistance_;  // per window cell, from measuredFrom_
  Int2 measuredFrom_;
  Int2 measuredWindow_;
};

}  // namespace eg
