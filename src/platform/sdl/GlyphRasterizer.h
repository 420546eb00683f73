#pragma once
#include <map>
#include <string>

#include "platform/sdl/AlphaMask.h"

namespace eg {

class FontLibrary;

// Glyphs and short words of DejaVu Sans as coverage masks, cropped to their
// ink and rendered large so the art can scale them down cleanly.
class GlyphRasterizer {
 public:
  static constexpr int kRenderSize = 240;

  explicit GlyphRasterizer(FontLibrary& fonts) : fonts_(fonts) {}
  const AlphaMask& Glyph(char32_t codepoint);
  AlphaMask Text(const std::string& utf8, bool bold);

 private:
  FontLibrary& fonts_;
  std::map<char32_t, AlphaMask> glyphs_;
};

}  // namespace eg
