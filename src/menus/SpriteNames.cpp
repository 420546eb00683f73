/*
 * Builds the colon-separated names by which sprites are asked for, such as "piece:" + art +
 * ":dark:rook" for a dark rook.
 */
#include "menus/SpriteNames.h"

namespace eg::sprites {

const char* PieceKindName(PieceType type) {
  static constexpr const char* kNames[kPieceCodeCount] = {
      "pawn", "rook", "knight", "bishop", "queen", "king", "elephant", "amazon"};
  const auto v = int32_t(type);
  // The code is the index into kNames, so the order there must follow PieceType; a code outside
  // the table gives "unknown".
  return v >= 0 && v < kPieceCodeCount ? kNames[v] : "unknown";
}

std::string Piece(const std::string& art, bool darkSide, PieceType type) {
  return "piece:" + art + (darkSide ? ":dark:" : ":light:") + PieceKindName(type);
}

std::string Tile(const std::string& art, int level, int variant) {
  return "tile:" + art + ":" + std::to_string(level) + ":" + std::to_string(variant);
}

std::string Item(CollectableType type) { return "item:" + std::string(CollectableTypeName(type)); }

}  // namespace eg::sprites
