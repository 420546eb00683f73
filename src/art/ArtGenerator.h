#pragma once
#include <string>

#include "image/GlyphRasterizer.h"
#include "image/SpriteArtSource.h"

namespace eg {

class GlyphSource;

// Paints the picture for a sprite name of the shared scheme, letters and
// chess glyphs taken from the backend's glyph source; names outside the
// scheme get the placeholder.
class ArtGenerator : public SpriteArtSource {
 public:
  explicit ArtGenerator(GlyphSource& glyphs) : glyphs_(glyphs) {}
  SpriteArt Generate(const std::string& name) override;
  SpriteArt PlainFill() override;

 private:
  GlyphRasterizer glyphs_;
};

}  // namespace eg
