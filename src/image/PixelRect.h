#pragma once

namespace eg {

// A rectangle of whole pixels, origin upper left, y down (as windows and
// images count them).
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

}  // namespace eg
