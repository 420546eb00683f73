/*
 * Turns item kinds into their text names and back. Both directions share one name table indexed by
 * the kind's code, so a name written by the first function is read back by the second as the same
 * kind.
 */
#include "types/CollectableType.h"

#include "engine/NumberCulture.h"

namespace eg {

std::string_view CollectableTypeName(CollectableType type) {
  // Names as scripts, dumps and the spawn table know them; the bombs keep
  // their first spelling ("Boomb_S") there.
  static constexpr std::string_view kNames[kCollectableTypeCount] = {
      "FreezeBoots_S", "FreezeBoots_M", "FreezeBoots_B", "FreezeBoots_G", "WarmBoots_S",
      "WarmBoots_M",   "WarmBoots_B",   "WarmBoots_G",   "FreezeGears_S", "FreezeGears_M",
      "FreezeGears_B", "FreezeGears_G", "WarmGears_S",   "WarmGears_M",   "WarmGears_B",
      "WarmGears_G",   "Boomb_S",       "Boomb_M",       "Boomb_B",       "Roll",
      "Ad",            "Gold",          "Ruby",          "Teleport",      "CpPawn",
      "CpRook",        "CpKnight",      "CpBishop",      "CpQueen",       "CpKing",
      "CpElephant",    "CpAmazon",      "None"};
  // The names stand in the order of the enum's codes, so a new kind needs its name at the matching
  // place.
  const auto v = int32_t(type);
  return IsValidCollectableType(v) ? kNames[v] : std::string_view("?");
}

std::optional<CollectableType> CollectableTypeFromText(std::string_view text) {
  for (int v = 0; v < kCollectableTypeCount; ++v)
    if (text == CollectableTypeName(CollectableType(v))) return CollectableType(v);
  // Reached only when no name matched: "Boomb_S" and "16" both give Bomb_S, while "33" gives
  // nullopt. The fixed culture keeps codes independent of the engine's current one.
  const std::optional<int32_t> code = NumberCulture::EnUs().ParseInt(text);
  if (!code || !IsValidCollectableType(*code)) return std::nullopt;
  return CollectableType(*code);
}

}  // namespace eg
