#include "engine/Random.h"

#include <cstdint>

namespace eg {

// PCG32 (O'Neill): small, fast, and the same on every platform.
void Random::Seed(uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextU32();
}

uint32_t Random::NextU32() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  const auto rot = uint32_t(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int32_t Random::Between(int32_t lo, int32_t hi) {
  if (hi <= lo) return lo;
  const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
  if (span > UINT32_MAX) return int32_t(int64_t(lo) + int64_t(NextU32()));
  // Rejection keeps every value equally likely: the 2^32 mod span highest
  // values are drawn again. In 32 bits, whose divisions are the quicker.
  const auto s = uint32_t(span);
  const uint32_t rejected = (0u - s) % s;
  uint32_t r;
  do r = NextU32();
  while (r > UINT32_MAX - rejected);
  return int32_t(int64_t(lo) + int64_t(r % s));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps: 0 and 1 both come up.
  return float(NextU32() >> 8) / float((1u << 24) - 1);
}

float Random::Between(float lo, float hi) { return lo + (hi - lo) * Value(); }

}  // namespace eg
