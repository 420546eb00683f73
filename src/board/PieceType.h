// The kinds of piece and what capturing each is worth.
#pragma once
#include <cstdint>

namespace eg {

// The kinds of piece. The piece items CpElephant and CpAmazon make pieces of
// the codes 6 and 7, which have no name here, no cost and no moves.
enum class PieceType : int32_t {
  Pawn = 0,
  Rook = 1,
  Knight = 2,
  Bishop = 3,
  Queen = 4,
  King = 5,
};

constexpr PieceType kElephantCode = PieceType(6);
constexpr PieceType kAmazonCode = PieceType(7);
constexpr int kPieceCodeCount = 8;  // sprite lists need an entry for codes 0 … 7

// The value of capturing a piece of each named kind.
constexpr int32_t kCostTable[] = {10, 50, 30, 30, 90, 1000};

constexpr bool HasCost(PieceType type) {
  return int32_t(type) >= 0 && int32_t(type) <= int32_t(PieceType::King);
}

}  // namespace eg
