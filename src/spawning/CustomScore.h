#pragma once
// Stand-in until the spawn table lands.
#include <cstdint>

namespace eg {
class Engine;
class CustomScore {
 public:
  explicit CustomScore(Engine& engine, int32_t maxScore = 2500) : engine_(engine), maxScore_(maxScore) {}
  void ReadDate() {}

 private:
  [[maybe_unused]] Engine& engine_;
  [[maybe_unused]] int32_t maxScore_;
};
}  // namespace eg
