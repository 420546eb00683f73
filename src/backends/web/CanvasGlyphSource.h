#pragma once
#include "image/GlyphSource.h"

namespace eg {

class PageCanvas;

// The glyphs of the bundled DejaVu faces as the browser's own text
// rasteriser draws them on a canvas, for the game's art.
class CanvasGlyphSource : public GlyphSource {
 public:
  explicit CanvasGlyphSource(PageCanvas& canvas) : canvas_(canvas) {}

  AlphaMask Glyph(char32_t codepoint, FontWeight weight, int pointSize) override;
  AlphaMask Text(const std::string& utf8, FontWeight weight, int pointSize) override;

  // The UTF-8 of one character.
  static std::string Utf8(char32_t codepoint);

 private:
  PageCanvas& canvas_;
};

}  // namespace eg
