#pragma once
#include <cstdint>
#include <functional>

namespace eg {

// A grid cell or a size: column x, row y.
struct Int2 {
  int32_t x = 0;
  int32_t y = 0;

  friend constexpr bool operator==(Int2, Int2) = default;
  friend constexpr Int2 operator+(Int2 a, Int2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Int2 operator-(Int2 a, Int2 b) { return {a.x - b.x, a.y - b.y}; }
};

}  // namespace eg

template <>
struct std::hash<eg::Int2> {
  size_t operator()(eg::Int2 v) const noexcept {
    return std::hash<uint64_t>()((uint64_t(uint32_t(v.x)) << 32) | uint32_t(v.y));
  }
};
