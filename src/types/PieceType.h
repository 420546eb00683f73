// The kinds of piece and what capturing each is worth.
#pragma once
#include <cstdint>

namespace eg {

// The kinds of piece. The elephant and the amazon come only from the
// player's piece items (CpElephant, CpAmazon): the elephant leaps exactly two
// cells diagonally, the amazon moves as a queen or a knight.
enum class PieceType : int32_t {
  Pawn = 0,
  Rook = 1,
  Knight = 2,
  Bishop = 3,
  Queen = 4,
  King = 5,
  Elephant = 6,
  Amazon = 7,
};

constexpr PieceType kElephantCode = PieceType::Elephant;
constexpr PieceType kAmazonCode = PieceType::Amazon;
constexpr int kPieceCodeCount = 8;  // sprite lists need an entry for codes 0 … 7

// The value of capturing a piece of each kind, ten times its worth in pawns:
// the elephant is worth a minor piece, the amazon a queen and a knight.
constexpr int32_t kCostTable[] = {10, 50, 30, 30, 90, 1000, 30, 120};

constexpr bool HasCost(PieceType type) {
  return int32_t(type) >= 0 && int32_t(type) < kPieceCodeCount;
}

}  // namespace eg
