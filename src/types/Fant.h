// One sector of the prize wheel.
#pragma once
#include <cstdint>
#include <vector>

#include "types/CollectableType.h"

namespace eg {

// A sector of the prize wheel: it covers the stretch from the previous
// sector's bound up to percentage (exclusive) on a scale of 0 to 100 around
// the wheel, and gives one prize per score band.
struct Fant {
  int32_t percentage = 0;
  std::vector<int32_t> amounts;
  std::vector<CollectableType> items;
};

}  // namespace eg
