#pragma once
#include <cstdint>
#include <vector>

#include "types/PieceType.h"
#include "types/CollectableType.h"
#include "engine/Int2.h"

namespace eg {

class TestGame;

// A whole position written down, so that the same one can be laid out on
// several boards: every piece and item with its cell and what it is doing.
struct BoardPosition {
  enum class State { Free, Moving, Waiting };

  struct Piece {
    PieceType type = PieceType::Pawn;
    int32_t team = 1;
    Int2 cell;
    State state = State::Free;
    uint32_t pick = 0;  // which of its legal moves a moving piece is making
    float moveTime = 1;
    float waitTime = 1;
    bool unbreakable = false;
  };

  struct Item {
    CollectableType kind = CollectableType::FreezeBoots_S;
    Int2 cell;
  };

  Int2 king{4, 1};
  State kingState = State::Free;
  uint32_t kingPick = 0;
  bool kingUnbreakable = false;
  int32_t yDisplacement = 0;
  std::vector<Piece> pieces;  // in the order they join the board
  std::vector<Item> items;
  std::vector<Int2> blocked;  // tiles that cannot be walked on

  // A crowded random position: pieces of both sides and every kind, some
  // moving or waiting, some stacked on one cell, above the top row or on
  // the edges, items, a scrolled board and now and then a blocked tile.
  static BoardPosition Random(uint64_t seed);
  // The king, 15 other player's pieces, that many enemy pieces of mixed
  // kinds (152 at most) and up to 20 items, on distinct cells, every piece free.
  static BoardPosition Crowded(int32_t enemies = 40);

  // Replaces the board's pieces and items with this position. The opponent
  // is stopped, so that only the caller decides.
  void LayOut(TestGame& game) const;
};

}  // namespace eg
