/*
 * Hashes, a seeded generator and lattice noise, built on fixed integer arithmetic so that equal
 * seeds repeat.
 */
#include "art/ArtRandom.h"

#include <cmath>

namespace eg {
namespace {

// Unsigned arithmetic wraps, so negative coordinates are fine; the 24 bits kept fit a float
// exactly.
float Lattice(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

uint64_t ArtRandom::Hash(std::string_view text) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : text) h = (h ^ uint8_t(c)) * 1099511628211ull;
  return h;
}

uint64_t ArtRandom::NextBits() {  // splitmix64
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

float ArtRandom::Noise(float x, float y, uint32_t seed) {
  // floor, not a plain cast: -0.5 belongs to cell -1 with fraction 0.5, which keeps the noise
  // continuous across zero.
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = Smooth(x - float(ix)), fy = Smooth(y - float(iy));
  const float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  const float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

}  // namespace eg
