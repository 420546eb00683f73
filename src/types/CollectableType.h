#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "types/PieceType.h"

namespace eg {

// The item kinds. 0–18 are bar items with an effect square, 19–23 act at
// once, 24–31 make a piece of type kind − 24, and None makes nothing.
enum class CollectableType : int32_t {
  FreezeBoots_S = 0,
  FreezeBoots_M = 1,
  FreezeBoots_B = 2,
  FreezeBoots_G = 3,
  WarmBoots_S = 4,
  WarmBoots_M = 5,
  WarmBoots_B = 6,
  WarmBoots_G = 7,
  FreezeGears_S = 8,
  FreezeGears_M = 9,
  FreezeGears_B = 10,
  FreezeGears_G = 11,
  WarmGears_S = 12,
  WarmGears_M = 13,
  WarmGears_B = 14,
  WarmGears_G = 15,
  Bomb_S = 16,
  Bomb_M = 17,
  Bomb_B = 18,
  Roll = 19,
  Ad = 20,
  Gold = 21,
  Ruby = 22,
  Teleport = 23,
  CpPawn = 24,
  CpRook = 25,
  CpKnight = 26,
  CpBishop = 27,
  CpQueen = 28,
  CpKing = 29,
  CpElephant = 30,
  CpAmazon = 31,
  None = 32,
};

constexpr int kCollectableTypeCount = 33;

constexpr bool IsValidCollectableType(int32_t v) { return v >= 0 && v < kCollectableTypeCount; }
constexpr bool IsEffectKind(CollectableType t) { return int32_t(t) <= 18 && int32_t(t) >= 0; }
constexpr bool IsInstantKind(CollectableType t) { return int32_t(t) >= 19 && int32_t(t) <= 23; }
constexpr bool IsPieceKind(CollectableType t) {
  return t >= CollectableType::CpPawn && t <= CollectableType::CpAmazon;
}
constexpr bool ShowsAmount(CollectableType t) { return int32_t(t) >= 21 && int32_t(t) <= 23; }

// The piece a piece kind makes: they run in the order of PieceType, from
// CpPawn's Pawn to CpAmazon's Amazon.
constexpr PieceType PieceTypeOf(CollectableType pieceKind) {
  return PieceType(int32_t(pieceKind) - int32_t(CollectableType::CpPawn));
}
static_assert(PieceTypeOf(CollectableType::CpKing) == PieceType::King);
static_assert(PieceTypeOf(CollectableType::CpAmazon) == PieceType::Amazon);

// The member's name, as written above ("FreezeBoots_S"); "?" outside the table.
std::string_view CollectableTypeName(CollectableType type);
// A kind from its name as above or its code, "0" … "32".
std::optional<CollectableType> CollectableTypeFromText(std::string_view text);

}  // namespace eg
