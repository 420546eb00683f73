#pragma once
#include "image/GlyphSource.h"

namespace eg {

class FontLibrary;

// Glyph coverage rendered by SDL_ttf from the loaded DejaVu faces.
class SdlGlyphSource : public GlyphSource {
 public:
  explicit SdlGlyphSource(FontLibrary& fonts) : fonts_(fonts) {}
  AlphaMask Glyph(char32_t codepoint, FontWeight weight, int pointSize) override;
  AlphaMask Text(const std::string& utf8, FontWeight weight, int pointSize) override;

 private:
  FontLibrary& fonts_;
};

}  // namespace eg
