/*
 * Renders single glyphs or whole strings with SDL_ttf and returns their coverage as an AlphaMask.
 * Both methods fetch the font and render under the font library's lock, then hand the surface to
 * FromSurface, which reads it and frees it outside the lock.
 */
#include "backends/sdl/SdlGlyphSource.h"

#include <SDL_ttf.h>

#include <mutex>

#include "backends/sdl/FontLibrary.h"

namespace eg {
namespace {

// Only alpha is read back, so the colour itself does not reach the mask.
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Coverage from a blended (ARGB) surface, which it frees.
AlphaMask FromSurface(SDL_Surface* rendered) {
  if (!rendered) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  // Freed before the check, so a failed conversion does not leak it.
  SDL_FreeSurface(rendered);
  if (!s) return {};
  AlphaMask mask(s->w, s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // The pitch is in bytes and may exceed the row's width.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    // Alpha is the top byte: 0x80 gives 128 / 255, about 0.5.
    for (int x = 0; x < s->w; ++x) mask.Ref(x, y) = float(row[x] >> 24) / 255.0f;
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return mask;
}

}  // namespace

AlphaMask SdlGlyphSource::Glyph(char32_t codepoint, FontWeight weight, int pointSize) {
  SDL_Surface* rendered = nullptr;
  {
    std::lock_guard lock(fonts_.Lock());
    TTF_Font* font = fonts_.Get(pointSize, weight == FontWeight::Bold);
    if (!font) return {};
    rendered = TTF_RenderGlyph32_Blended(font, Uint32(codepoint), kWhite);
  }
  return FromSurface(rendered);
}

AlphaMask SdlGlyphSource::Text(const std::string& utf8, FontWeight weight, int pointSize) {
  SDL_Surface* rendered = nullptr;
  {
    std::lock_guard lock(fonts_.Lock());
    TTF_Font* font = fonts_.Get(pointSize, weight == FontWeight::Bold);
    // Empty text gives an empty mask, as a missing font does.
    if (!font || utf8.empty()) return {};
    rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), kWhite);
  }
  return FromSurface(rendered);
}

}  // namespace eg
