#pragma once
#include <string>

#include "platform/sdl/Pixmap.h"

namespace eg {

class GlyphRasterizer;

struct SpriteArt {
  Pixmap image;
  int slice = 0;  // nine-slice corner in pixels; 0 stretches the whole image
  bool placeholder = false;
};

// Paints the picture for a sprite name of the shared scheme; names outside
// it get the placeholder.
class ArtGenerator {
 public:
  explicit ArtGenerator(GlyphRasterizer& glyphs) : glyphs_(glyphs) {}
  SpriteArt Generate(const std::string& name);

 private:
  GlyphRasterizer& glyphs_;
};

}  // namespace eg
