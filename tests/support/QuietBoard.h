#pragma once

namespace eg {

class TestGame;

// Set-ups for tests of scrolling and spawning: a started run whose opening
// pawns have come and gone, with the opponent stopped, so that only what a
// test places is on the board.
struct QuietBoard {
  static void Start(TestGame& game);
  // Stands the king on a grid cell, at rest.
  static void PutKing(TestGame& game, int x, int y);
};

}  // namespace eg
