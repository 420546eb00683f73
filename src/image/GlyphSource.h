#pragma once
#include <string>

#include "image/AlphaMask.h"

namespace eg {

enum class FontWeight { Regular, Bold };

// Where the art gets the shapes of letters and chess glyphs: the font
// rasteriser of the backend (SDL_ttf on the desktop). The masks come as
// the font draws them, margins and all; the art crops them to their ink.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // The coverage of one glyph of DejaVu Sans at the point size; empty when
  // the font has no such glyph.
  virtual AlphaMask Glyph(char32_t codepoint, FontWeight weight, int pointSize) = 0;
  // The coverage of a line of text.
  virtual AlphaMask Text(const std::string& utf8, FontWeight weight, int pointSize) = 0;
};

}  // namespace eg
