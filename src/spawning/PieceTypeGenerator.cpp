#include "spawning/PieceTypeGenerator.h"

namespace eg {

std::optional<PieceType> PieceTypeGenerator::CharToPiece(char c) {
  switch (c) {
    case 'p': return PieceType::Pawn;
    case 'r': return PieceType::Rook;
    case 'k': return PieceType::Knight;
    case 'b': return PieceType::Bishop;
    case 'q': return PieceType::Queen;
    case 'K': return PieceType::King;
    default: return std::nullopt;
  }
}

bool PieceTypeGenerator::IsFormationChar(char c) {
  return c == '_' || c == ';' || CharToPiece(c).has_value();
}

}  // namespace eg
