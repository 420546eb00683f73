#pragma once
#include <cstdint>

namespace eg {

// Seedable random numbers with the same sequence on every machine.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // A whole number from lo to hi, both included; lo when hi < lo.
  int32_t Between(int32_t lo, int32_t hi);
  // A float from lo to hi, both ends included.
  float Between(float lo, float hi);
  // A float from 0 to 1, both ends included.
  float Value();
  // Where the sequence stands, as one number: equal runs draw alike.
  uint64_t Fingerprint() const { return state_ ^ (inc_ * 0x9e3779b97f4a7c15ULL); }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace eg
