/*
 * Builds the names under which sprites are asked for. Each function joins a kind prefix and its
 * arguments and keeps no state, so equal arguments give equal names.
 */
#include "types/SpriteNames.h"

namespace eg::sprites {

const char* PieceKindName(PieceType type) {
  // Indexed by the type's number, so the order here must follow PieceType.
  static constexpr const char* kNames[kPieceCodeCount] = {
      "pawn", "rook", "knight", "bishop", "queen", "king", "elephant", "amazon"};
  const auto v = int32_t(type);
  return v >= 0 && v < kPieceCodeCount ? kNames[v] : "unknown";
}

std::string Piece(const std::string& art, bool darkSide, PieceType type) {
  return "piece:" + art + (darkSide ? ":dark:" : ":light:") + PieceKindName(type);
}

std::string Tile(const std::string& art, int level, int variant) {
  return "tile:" + art + ":" + std::to_string(level) + ":" + std::to_string(variant);
}

std::string Item(CollectableType type) { return "item:" + std::string(CollectableTypeName(type)); }

std::string Wheel(const std::vector<Fant>& fants, int32_t band) {
  std::string name = "wheel:";
  const auto b = size_t(band);
  for (const Fant& f : fants) {
    // A sector without a prize at this band still gets its part, as None and 0, so later sectors
    // keep their places.
    const bool has = b < f.items.size() && b < f.amounts.size();
    const int32_t kind = has ? int32_t(f.items[b]) : int32_t(CollectableType::None);
    // Longer than the six characters of "wheel:" means a part is already written.
    if (name.size() > 6) name += '_';
    name += std::to_string(f.percentage) + "-" + std::to_string(kind) + "-" +
            std::to_string(has ? f.amounts[b] : 0);
  }
  return name;
}

}  // namespace eg::sprites
