// The letters of formation strings.
#pragma once
#include <optional>

#include "types/PieceType.h"

namespace eg {

// The letters of formation strings: "p r k b q K" name pieces (case
// matters: k is the knight, K the king), "_" leaves a cell empty and ";"
// starts the next row below.
class PieceTypeGenerator {
 public:
  static std::optional<PieceType> CharToPiece(char c);
  static bool IsFormationChar(char c);
};

}  // namespace eg
