#pragma once

#include "image/Pixmap.h"

namespace eg {

class GlyphRasterizer;

// Item icons, one per item kind, told apart at phone size by shape first
// and colour second: boots, gears and bombs show their size with pips.
class ItemArt {
 public:
  static constexpr int kSize = 128;
  static Pixmap Draw(int kind, GlyphRasterizer& glyphs);
};

}  // namespace eg
