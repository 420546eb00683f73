#pragma once
#include <vector>

#include "board/Map.h"
#include "engine/Ref.h"

namespace eg {

// Positions no play can reach, laid out on the board directly: a scroll
// count without the scrolls, a piece listed without being attached, a list
// without the king.
struct MapTestAccess {
  static std::vector<Ref<ChessPiece>>& ChessPieces(Map& map) { return map.lists_.chessPieces_; }
  static std::vector<Ref<Collectable>>& Collectables(Map& map) {
    return map.lists_.collectables_;
  }
  static void SetYDisplacement(Map& map, int32_t rows) { map.yDisplacement_ = rows; }
};

}  // namespace eg
