/*
 * A plain colour value, opaque white by default, that can be compared and blended.
 */
#pragma once

namespace eg {

// A colour, four channels in 0 … 1.
struct Rgba {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  friend constexpr bool operator==(Rgba, Rgba) = default;
  static constexpr Rgba White() { return {1, 1, 1, 1}; }
  // t is not clamped: from 0.2 to 0.6, 0.5 gives 0.4 and 2 gives 1.
  static Rgba Lerp(Rgba from, Rgba to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
  }
};

}  // namespace eg
