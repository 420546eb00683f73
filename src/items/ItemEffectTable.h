// What each item kind does when used: its operation, its numbers, its sound.
#pragma once
#include <cstdint>
#include <optional>

#include "types/CollectableType.h"

namespace eg {

// The effect of a bar item with an effect square (kinds 0 … 18).
struct ItemEffect {
  enum class Operation { Modifier, LastingModifier, Bomb };
  Operation operation = Operation::Modifier;
  float bonusValue = 0;  // the size of the change
  float modifier = 0;    // below 1 warms the own side, from 1 on freezes the other
  int32_t effectLimit = 0;
  bool isGearModifier = false;  // gears change WaitTime, boots MoveTime
};

inline constexpr float kModifierSeconds = 30;  // a temporary change lasts this long
inline constexpr float kFreezeModifier = 1.25f;
inline constexpr float kWarmModifier = 0.25f;

// The effect of a kind of 0 … 18; nothing for the others. The size follows
// the kind: S 0, M 1, B 2; the lasting G kinds always 1.
constexpr std::optional<ItemEffect> EffectOf(CollectableType type) {
  const auto k = int32_t(type);
  if (k < 0 || k > 18) return std::nullopt;
  using Op = ItemEffect::Operation;
  if (k >= 16) return ItemEffect{Op::Bomb, 0, 0, k - 16, false};
  const int32_t size = k % 4;  // S, M, B, G
  const bool gears = k >= 8;
  const bool freeze = (k / 4) % 2 == 0;
  constexpr float kTemporary[2] = {0.2f, 0.3f};  // warm, freeze
  // Lasting changes: boots freeze 0.2 and warm 0.1, gears freeze 0.1 and warm 0.05.
  constexpr float kLasting[2][2] = {{0.1f, 0.2f}, {0.05f, 0.1f}};
  const float modifier = freeze ? kFreezeModifier : kWarmModifier;
  if (size == 3) return ItemEffect{Op::LastingModifier, kLasting[gears][freeze], modifier, 1, gears};
  return ItemEffect{Op::Modifier, kTemporary[freeze], modifier, size, gears};
}

// The sound of using a kind: a clip of the game's five item clips and its volume.
struct ItemSound {
  int32_t clip = 0;
  float volume = 1;
};

constexpr std::optional<ItemSound> SoundOf(CollectableType type) {
  const auto k = int32_t(type);
  switch (type) {
    case CollectableType::Roll:
    case CollectableType::Ad:
    case CollectableType::Teleport: return ItemSound{0, 0.6f};
    case CollectableType::Gold:
    case CollectableType::Ruby: return ItemSound{1, 0.7f};
    default: break;
  }
  if (k >= 16 && k <= 18) return ItemSound{4, 1.0f};
  if (k < 0 || k > 15) return std::nullopt;
  return (k / 4) % 2 == 0 ? ItemSound{2, 0.6f} : ItemSound{3, 0.6f};
}

}  // namespace eg
