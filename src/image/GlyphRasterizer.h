#pragma once
#include <map>
#include <string>

#include "image/AlphaMask.h"

namespace eg {

class GlyphSource;

// Glyphs and short words as coverage masks cropped to their ink, rendered
// large so the art can scale them down cleanly. Glyphs are kept.
class GlyphRasterizer {
 public:
  static constexpr int kRenderSize = 240;

  explicit GlyphRasterizer(GlyphSource& source) : source_(source) {}
  const AlphaMask& Glyph(char32_t codepoint);
  AlphaMask Text(const std::string& utf8, bool bold);
  // The mask cropped to the box of its covered pixels; empty when none is.
  static AlphaMask InkOf(const AlphaMask& mask);

 private:
  GlyphSource& source_;
  std::map<char32_t, AlphaMask> glyphs_;
};

}  // namespace eg
