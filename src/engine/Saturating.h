#pragma once
#include <cstdint>
#include <limits>

namespace eg {

// Balances and scores come back from files a player can edit; adding to a
// value already at the edge of the range stays at the edge instead of
// wrapping (which would be undefined behaviour besides).
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t(a) + int64_t(b);
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(sum);
}

constexpr int32_t SaturatingSubtract(int32_t a, int32_t b) {
  return SaturatingAdd(a, b == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -b);
}

}  // namespace eg
