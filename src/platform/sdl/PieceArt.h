#pragma once
#include <string>

#include "platform/sdl/AlphaMask.h"
#include "platform/sdl/Pixmap.h"

namespace eg {

class GlyphRasterizer;

// Chess pieces from the filled chess glyphs of DejaVu Sans, outlined and
// shadowed so they read on every tile. The codes without a glyph of their
// own get a badge: the elephant a tusk, the amazon a knight.
class PieceArt {
 public:
  static constexpr int kSize = 160;

  struct Silhouette {
    AlphaMask body;
    bool hasBadge = false;
    float badgeX = 0, badgeY = 0, badgeRadius = 0;
    AlphaMask symbol;  // drawn inside the badge
  };
  // The piece fitted in a canvas of the size, standing on `base` (pixels).
  static Silhouette Shape(int code, int size, float base, float scale, GlyphRasterizer& glyphs);
  static Pixmap Draw(const std::string& art, bool dark, int code, GlyphRasterizer& glyphs);
};

}  // namespace eg
