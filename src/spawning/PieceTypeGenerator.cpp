// The letters of formation strings.
#include "spawning/PieceTypeGenerator.h"

#include <utility>

namespace eg {

namespace {

constexpr std::pair<char, PieceType> kLetters[] = {
    {'p', PieceType::Pawn},   {'r', PieceType::Rook},  {'k', PieceType::Knight},
    {'b', PieceType::Bishop}, {'q', PieceType::Queen}, {'K', PieceType::King},
};

}  // namespace

// Exact, case-sensitive match. "_" and ";" give nullopt like any unknown character, so a caller
// has to handle them first, as FormationSpawner::LayOut does.
std::optional<PieceType> PieceTypeGenerator::CharToPiece(char c) {
  for (const auto& [letter, type] : kLetters)
    if (letter == c) return type;
  return std::nullopt;
}

bool PieceTypeGenerator::IsFormationChar(char c) {
  return c == '_' || c == ';' || CharToPiece(c).has_value();
}

}  // namespace eg
