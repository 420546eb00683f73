/*
 * Turns glyphs and words from the source into masks cropped to their ink, keeping glyphs by code
 * point while words are rendered anew on each call.
 */
#include "image/GlyphRasterizer.h"

#include "image/GlyphSource.h"

namespace eg {

AlphaMask GlyphRasterizer::InkOf(const AlphaMask& mask) {
  int x0, y0, x1, y1;
  if (!mask.Bounds(x0, y0, x1, y1)) return {};
  return mask.Cropped(x0, y0, x1, y1);
}

const AlphaMask& GlyphRasterizer::Glyph(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  AlphaMask mask = InkOf(source_.Glyph(codepoint, FontWeight::Regular, kRenderSize));
  // Empty masks are kept too, and map entries do not move, so references returned earlier stay
  // valid.
  return glyphs_.emplace(codepoint, std::move(mask)).first->second;
}

AlphaMask GlyphRasterizer::Text(const std::string& utf8, bool bold) {
  if (utf8.empty()) return {};
  return InkOf(source_.Text(utf8, bold ? FontWeight::Bold : FontWeight::Regular, kRenderSize / 2));
}

}  // namespace eg
