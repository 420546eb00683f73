/*
 * Renders glyphs and words in white through SDL_ttf and keeps only their alpha, as coverage from 0
 * to 1. Single glyphs are cached by codepoint, while words are rendered anew on each call, at half
 * the glyph size.
 */
#include "platform/sdl/GlyphRasterizer.h"

#include <SDL_ttf.h>

#include "platform/sdl/FontLibrary.h"

namespace eg {
namespace {

// Coverage from a blended (ARGB) surface, cropped to the ink.
AlphaMask FromSurface(SDL_Surface* rendered) {
  // Takes over the surface and frees it itself; null, from a failed render, gives an empty mask.
  if (!rendered) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!s) return {};
  AlphaMask mask(s->w, s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) mask.Ref(x, y) = float(row[x] >> 24) / 255.0f;
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  int x0, y0, x1, y1;
  if (!mask.Bounds(x0, y0, x1, y1)) return {};
  return mask.Cropped(x0, y0, x1, y1);
}

}  // namespace

const AlphaMask& GlyphRasterizer::Glyph(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  AlphaMask mask;
  if (TTF_Font* font = fonts_.Get(kRenderSize, false))
    mask = FromSurface(TTF_RenderGlyph32_Blended(font, Uint32(codepoint), {255, 255, 255, 255}));
  // An empty mask is cached too, so a failed glyph is not tried again. Map nodes stay put, so
  // returned references survive later lookups.
  return glyphs_.emplace(codepoint, std::move(mask)).first->second;
}

AlphaMask GlyphRasterizer::Text(const std::string& utf8, bool bold) {
  TTF_Font* font = fonts_.Get(kRenderSize / 2, bold);
  if (!font || utf8.empty()) return {};
  return FromSurface(TTF_RenderUTF8_Blended(font, utf8.c_str(), {255, 255, 255, 255}));
}

}  // namespace eg
