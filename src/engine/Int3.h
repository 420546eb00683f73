#pragma once
#include <cstdint>

namespace eg {

// A whole world cell, depth included.
struct Int3 {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;

  friend constexpr bool operator==(Int3, Int3) = default;
};

}  // namespace eg
