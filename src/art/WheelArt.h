#pragma once
#include <vector>

#include "art/SpriteName.h"
#include "image/Pixmap.h"

namespace eg {

class GlyphRasterizer;

// The prize wheel's disc: one coloured sector per prize, running clockwise
// from the top by its bound of 100, each with its prize's icon and, for the
// kinds that pay an amount, that amount. What lies past the last bound wins
// nothing and is left dark.
class WheelArt {
 public:
  static constexpr int kSize = 512;
  static Pixmap Draw(const std::vector<SpriteName::Sector>& sectors, GlyphRasterizer& glyphs);
};

}  // namespace eg
