#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Rgba.h"

namespace eg {

// A colour in bytes, as it is multiplied into art or handed to a renderer.
struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  bool IsWhite() const { return ColourIsWhite() && a == 255; }
  bool ColourIsWhite() const { return r == 255 && g == 255 && b == 255; }
  friend constexpr bool operator==(Rgba8, Rgba8) = default;

  static uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
  static Rgba8 Of(Rgba c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
};

}  // namespace eg
