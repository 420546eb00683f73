#pragma once
#include <memory>

#include "support/TestGame.h"

namespace eg {

class ChessPiece;

// The crowded board the drawing benchmarks time: every cell with its tile,
// 40 pieces (some travelling with their lines, some counting down), 20
// items and the top bar, with the opponent stopped, on a screen of the size.
struct CrowdedBoard {
  CrowdedBoard(int width, int height);

  std::unique_ptr<TestGame> game;

 private:
  void Fill();
  void Send(ChessPiece& p, float moveTime);
};

}  // namespace eg
