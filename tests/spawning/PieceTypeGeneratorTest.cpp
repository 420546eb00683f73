/*
 * Checks the alphabet of formation strings from two sides: which characters CharToPiece turns into
 * a piece, and the wider set IsFormationChar admits, which adds '_' and ';'.
 */
#include <gtest/gtest.h>

#include "spawning/PieceTypeGenerator.h"

namespace eg {
namespace {

TEST(PieceTypeGenerator, LettersNameTheirPiecesCaseSensitively) {
  // Case alone separates 'k', a knight, from 'K', the king; the capitals P, R, B and Q name
  // nothing.
  const struct {
    char c;
    std::optional<PieceType> type;
  } cases[] = {
      {'p', PieceType::Pawn},   {'r', PieceType::Rook},  {'k', PieceType::Knight},
      {'b', PieceType::Bishop}, {'q', PieceType::Queen}, {'K', PieceType::King},
      {'P', std::nullopt},      {'R', std::nullopt},     {'B', std::nullopt},
      {'Q', std::nullopt},      {'n', std::nullopt},     {'_', std::nullopt},
      {';', std::nullopt},      {' ', std::nullopt},     {'\0', std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PieceTypeGenerator::CharToPiece(c.c), c.type) << "'" << c.c << "'";
}

TEST(PieceTypeGenerator, FormationGrammarIsPieceLettersGapAndRowBreak) {
  for (char c : std::string("prkbqK_;")) EXPECT_TRUE(PieceTypeGenerator::IsFormationChar(c)) << c;
  for (char c : std::string("PRBQnN -.,:\r\t0"))
    EXPECT_FALSE(PieceTypeGenerator::IsFormationChar(c)) << c;
  // Checked apart because a std::string built from a literal ends at its first null character.
  EXPECT_FALSE(PieceTypeGenerator::IsFormationChar('\0'));
}

}  // namespace
}  // namespace eg
