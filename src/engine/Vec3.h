#pragma once
#include <cmath>

#include "engine/Int3.h"

namespace eg {

// A world position or scale in 32-bit floats.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr explicit Vec3(Int3 c) : x(float(c.x)), y(float(c.y)), z(float(c.z)) {}

  friend constexpr bool operator==(Vec3, Vec3) = default;
  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Nearest integer with an exact half going to the even neighbour, as the
// board does for every world-to-cell conversion.
inline int32_t RoundHalfEven(float v) { return int32_t(std::nearbyint(v)); }

}  // namespace eg
