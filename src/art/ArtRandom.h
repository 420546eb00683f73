#pragma once
#include <cstdint>
#include <string_view>

namespace eg {

// Deterministic randomness for the generated art, so a sprite name always
// gives the same picture.
class ArtRandom {
 public:
  explicit ArtRandom(uint64_t seed) : state_(seed) {}
  static uint64_t Hash(std::string_view text);

  uint64_t NextBits();
  float Next() { return float(NextBits() >> 40) / float(1 << 24); }  // 0 … 1
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

  // Smooth value noise in 0 … 1, one lattice cell per unit.
  static float Noise(float x, float y, uint32_t seed);

 private:
  uint64_t state_;
};

}  // namespace eg
