#pragma once
#include <string>

#include "image/AlphaMask.h"
#include "image/Pixmap.h"

namespace eg {

class GlyphRasterizer;

// Chess pieces from the filled chess glyphs of DejaVu Sans: a solid body
// with its inner lines inked, outlined and shadowed so it reads on every
// tile. The two codes without a glyph get pictures of their own: the
// elephant a tusked head, the amazon a knight with a crown.
class PieceArt {
 public:
  static constexpr int kSize = 160;

  struct Silhouette {
    AlphaMask body;     // the whole piece, holes filled
    AlphaMask details;  // the inner lines, inside the body
  };
  // The piece fitted in a canvas of the size, standing on `base` (pixels).
  static Silhouette Shape(int code, int size, float base, float scale, GlyphRasterizer& glyphs);
  static Pixmap Draw(const std::string& art, bool dark, int code, GlyphRasterizer& glyphs);
};

}  // namespace eg
