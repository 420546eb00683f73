/*
 * Caches rendered strings as textures, ordered by last use with the newest in front. Get builds a
 * key from the text and its style and moves a hit forward; on a miss it calls Render and then
 * Trim, which drops entries from the back while the cache is over its entry or pixel limit. The
 * list owns the textures and index_ points into it, so both have to change together.
 */
#include "platform/sdl/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/FontLibrary.h"

namespace eg {

TextCache::~TextCache() {
  for (Entry& e : entries_)
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
}

const TextTexture* TextCache::Get(const std::string& text, int pointSize, bool bold, int wrapWidth,
                                  int align, int rim) {
  if (text.empty() || pointSize <= 0) return nullptr;
  key_.assign(text);
  key_ += '\x1f';
  key_ += std::to_string(pointSize);
  key_ += bold ? 'b' : 'r';
  key_ += std::to_string(wrapWidth);
  // Align takes one character, so it cannot be confused with the digits of the wrap width before
  // it: size 24, bold, wrap 0, align 1 and rim 2 end the key in 24b01/2.
  key_ += char('0' + align);
  key_ += '/';
  key_ += std::to_string(rim);
  auto it = index_.find(key_);
  if (it != index_.end()) {
    entries_.splice(entries_.begin(), entries_, it->second);
    it->second->used = frame_;
    return &it->second->tex;
  }
  TextTexture tex = Render(text, pointSize, bold, wrapWidth, align, rim);
  // A failure is not cached, so the next call renders again.
  if (!tex.texture) return nullptr;
  entries_.push_front({key_, tex, frame_});
  index_.emplace(key_, entries_.begin());
  pixels_ += size_t(tex.width) * size_t(tex.height);
  Trim();
  return &entries_.front().tex;
}

TextTexture TextCache::Render(const std::string& text, int pointSize, bool bold, int wrapWidth,
                              int align, int rim) {
  TTF_Font* font = fonts_.Get(pointSize, bold);
  if (!font) return {};
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = nullptr;
  // The single-line renderer does not break at newlines; the wrapped one, given width 0, breaks
  // only there.
  if (wrapWidth > 0 || text.find('\n') != std::string::npos) {
    TTF_SetFontWrappedAlign(font, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_CENTER);
    s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(std::max(wrapWidth, 0)));
  } else {
    s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  if (!s) return {};
  if (rim > 0 && wrapWidth <= 0) {
    TTF_SetFontOutline(font, rim);
    SDL_Surface* under = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{0, 0, 0, 255});
    // The outline is a setting of the font itself and would carry over into its later renders.
    TTF_SetFontOutline(font, 0);
    if (under) {
      // The outlined text reaches rim pixels further on each side, so the white text goes in at
      // (rim, rim).
      SDL_Rect at{rim, rim, s->w, s->h};
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(s, nullptr, under, &at);
      SDL_FreeSurface(s);
      s = under;
    }
  }
  ++rendered_;
  TextTexture tex;
  tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
  tex.width = s->w;
  tex.height = s->h;
  SDL_FreeSurface(s);
  if (tex.texture) {
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
  }
  return tex;
}

void TextCache::SizeFor(int screenWidth, int screenHeight) {
  const size_t screen = size_t(std::max(screenWidth, 0)) * size_t(std::max(screenHeight, 0));
  maxPixels_ = std::max(kMinPixels, screen / kScreenShare);
  Trim();
}

void TextCache::Trim() {
  // Oldest first; what this frame draws (the entry just made among it) stays.
  while (!entries_.empty() && entries_.back().used != frame_ &&
         (entries_.size() > kMaxEntries || pixels_ > maxPixels_)) {
    Entry& last = entries_.back();
    pixels_ -= size_t(last.tex.width) * size_t(last.tex.height);
    if (last.tex.texture) SDL_DestroyTexture(last.tex.texture);
    // The key lives in the list node, so the index entry has to go before pop_back frees it.
    index_.erase(last.key);
    entries_.pop_back();
  }
}

}  // namespace eg
