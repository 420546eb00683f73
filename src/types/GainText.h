// The "+N" shown for what a player gains.
#pragma once
#include <cstdint>
#include <string>

namespace eg {

// "+N": the bar's amounts, the rising gains and the wheel's prizes.
inline std::string GainText(int32_t amount) {
  std::string text = "+";
  return text += std::to_string(amount);
}

}  // namespace eg
