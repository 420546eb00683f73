#include "backends/web/CanvasGlyphSource.h"

#include "backends/web/PageCanvas.h"

namespace eg {

std::string CanvasGlyphSource::Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

// SDL_ttf opens a face at a point size as that many pixels an em, as the
// canvas takes a size in pixels.
AlphaMask CanvasGlyphSource::Glyph(char32_t codepoint, FontWeight weight, int pointSize) {
  // The browser would draw a missing glyph from another font.
  if (!canvas_.HasGlyph(codepoint)) return {};
  return canvas_.Coverage(Utf8(codepoint), pointSize, weight == FontWeight::Bold);
}

AlphaMask CanvasGlyphSource::Text(const std::string& utf8, FontWeight weight, int pointSize) {
  return canvas_.Coverage(utf8, pointSize, weight == FontWeight::Bold);
}

}  // namespace eg
