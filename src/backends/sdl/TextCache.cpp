/*
 * Renders strings to white text images and keeps them in a list ordered by last use, with index_
 * mapping each key to its list node. Get answers from the list or renders at once; while deferring
 * with a worker it queues a job and returns null, and a later NextFrame moves the result from
 * made_ into the list. With the software renderer an entry holds pixels, and Texture makes an SDL
 * texture from them on demand. The worker hands results over through made_ under madeMutex_; the
 * list and index are touched by the caller's thread alone, so they need no lock.
 */
#include "backends/sdl/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "image/CompositeImage.h"
#include "backends/sdl/FontLibrary.h"
#include "backends/sdl/JobThread.h"
#include "backends/sdl/SdlCanvas.h"

namespace eg {

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), keepPixels_(SdlCanvas::IsSoftware(renderer)), fonts_(fonts) {}

TextCache::~TextCache() {
  worker_.reset();  // its job may be handing a text over
  for (Entry& e : entries_) SdlCanvas::FreeTexture(e.tex.texture);
}

TextTexture* TextCache::Get(const std::string& text, int pointSize, bool bold, int wrapWidth, int align,
                            int rim) {
  if (text.empty() || pointSize <= 0) return nullptr;
  // "Go" at 12 points, bold, unwrapped, centred and without a rim becomes "Go", the separator and
  // "12b01/0". Alignment is a single character, so it cannot run into the wrap width.
  key_.assign(text);
  key_ += '\x1f';
  key_ += std::to_string(pointSize);
  key_ += bold ? 'b' : 'r';
  key_ += std::to_string(wrapWidth);
  key_ += char('0' + align);
  key_ += '/';
  key_ += std::to_string(rim);
  auto it = index_.find(key_);
  if (it != index_.end()) {
    // Splicing moves the node without invalidating iterators, so index_ needs no update.
    entries_.splice(entries_.begin(), entries_, it->second);
    it->second->used = frame_;
    return &it->second->tex;
  }
  if (worker_ && defers_) {
    // Rendered on the worker: not in this frame.
    ++missed_;
    workerFontsOpen_ = true;
    // A text asked for again while it is under way counts as missed but is not queued twice. The
    // job copies key and text, since key_ is overwritten by the next Get.
    if (asked_.insert(key_).second)
      worker_->Run([this, key = key_, text, pointSize, bold, wrapWidth, align, rim] {
        TextTexture tex =
            Render(nullptr, true, *workerFonts_, text, pointSize, bold, wrapWidth, align, rim);
        std::lock_guard lock(madeMutex_);
        made_.emplace_back(key, tex);
      });
    return nullptr;
  }
  ++rendered_;
  return Keep(key_,
              Render(renderer_, keepPixels_, fonts_, text, pointSize, bold, wrapWidth, align, rim));
}

TextTexture* TextCache::Keep(const std::string& key, const TextTexture& tex) {
  // A failed render is not remembered, so the next Get tries again.
  if (!tex.texture && !tex.pixels) return nullptr;
  // Stamped with the current frame, so the Trim below cannot drop it and the returned pointer
  // holds.
  entries_.push_front({key, tex, frame_});
  index_.emplace(key, entries_.begin());
  pixels_ += size_t(tex.width) * size_t(tex.height);
  Trim();
  return &entries_.front().tex;
}

void TextCache::MakeOnWorker(FontLibrary& fonts) {
  // On the worker Render gets no renderer and can deliver only pixels; without keepPixels_ no
  // worker starts and Get renders at once.
  if (!keepPixels_ || worker_) return;
  workerFonts_ = &fonts;
  worker_ = std::make_unique<JobThread>();
}

void TextCache::NextFrame() {
  ++frame_;
  missed_ = 0;
  if (frame_ % kIdleTextureFrames == 0) DropIdleTextures();
  if (!worker_) return;
  // Its fonts go once a scene's first frames are over: it renders again
  // only when another scene comes.
  if (!defers_ && workerFontsOpen_ && asked_.empty()) {
    // An empty asked_ means each result has already been taken in, so no job still needs the
    // fonts. Results are taken in further down, so the fonts close a frame later at the earliest.
    worker_->Finish();
    workerFonts_->CloseAll();
    workerFontsOpen_ = false;
  }
  std::vector<std::pair<std::string, TextTexture>> made;
  {
    std::lock_guard lock(madeMutex_);
    // The swap keeps the lock short: Keep and its trimming run without holding up the worker.
    made.swap(made_);
  }
  for (auto& [key, tex] : made) {
    asked_.erase(key);
    ++rendered_;
    // Get may have rendered the same text itself once deferring ended. A second entry would leave
    // the list and index_ at odds; the spare copy holds only pixels, which free themselves.
    if (!index_.count(key)) Keep(key, tex);
  }
}

TextTexture TextCache::Render(SDL_Renderer* renderer, bool keepPixels, FontLibrary& fonts,
                              const std::string& text, int pointSize, bool bold, int wrapWidth,
                              int align, int rim) {
  SDL_Surface* s = nullptr;
  {
    // Alignment and outline are state of the font itself, so the lock covers setting them and
    // rendering; the pixel conversion needs no font and runs after it.
    std::lock_guard lock(fonts.Lock());
    TTF_Font* font = fonts.Get(pointSize, bold);
    if (!font) return {};
    const SDL_Color white{255, 255, 255, 255};
    if (wrapWidth > 0 || text.find('\n') != std::string::npos) {
      TTF_SetFontWrappedAlign(font, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                    : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                 : TTF_WRAPPED_ALIGN_CENTER);
      s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(std::max(wrapWidth, 0)));
    } else {
      s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (!s) return {};
    if (rim > 0 && wrapWidth <= 0) {
      // A rim of 2 makes the black text 4 pixels wider and higher, and the white goes on at 2, 2.
      // The outline returns to 0 for the font's next user; if the black text fails, the white one
      // is kept without a rim.
      TTF_SetFontOutline(font, rim);
      SDL_Surface* under = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{0, 0, 0, 255});
      TTF_SetFontOutline(font, 0);
      if (under) {
        SDL_Rect at{rim, rim, s->w, s->h};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s, nullptr, under, &at);
        SDL_FreeSurface(s);
        s = under;
      }
    }
  }
  TextTexture tex;
  tex.width = s->w;
  tex.height = s->h;
  if (keepPixels) {
    // In the layout the texture would have, to make it from later.
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) {
      std::vector<uint32_t> px(size_t(argb->w) * size_t(argb->h));
      for (int y = 0; y < argb->h; ++y) {
        // A surface's pitch may be more than its width in bytes, hence the copy row by row.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch));
        std::copy(row, row + argb->w, px.begin() + long(y) * argb->w);
      }
      tex.pixels = std::make_shared<const CompositeImage>(std::move(px), argb->w, argb->h);
      SDL_FreeSurface(argb);
    }
  } else {
    tex.texture = SDL_CreateTextureFromSurface(renderer, s);
    Prepare(tex.texture);
  }
  SDL_FreeSurface(s);
  return tex;
}

void TextCache::Prepare(SDL_Texture* t) {
  if (!t) return;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
}

SDL_Texture* TextCache::Texture(TextTexture& tex) {
  tex.textureUsed = frame_;
  if (tex.texture || !tex.pixels) return tex.texture;
  const CompositeImage& px = *tex.pixels;
  tex.texture = SdlCanvas::MakeTexture(renderer_, px.Row(0), px.Width(), px.Height(), false);
  return tex.texture;
}

void TextCache::SizeFor(int screenWidth, int screenHeight) {
  const size_t screen = size_t(std::max(screenWidth, 0)) * size_t(std::max(screenHeight, 0));
  // 2560 by 1440 allows 460800 pixels; 1920 by 1080 would give 259200, so the minimum of 262144
  // holds.
  maxPixels_ = std::max(kMinPixels, screen / kScreenShare);
  Trim();
}

void TextCache::DropIdleTextures() {
  // With the software renderer the pixels are drawn into the window; the
  // texture is a second copy of them, made for a scaled draw.
  for (Entry& e : entries_) {
    TextTexture& t = e.tex;
    // A texture without pixels is the only copy and stays. As this runs every 60th frame, one last
    // used in frame 100 survives the check at 120 and goes at 180.
    if (!t.texture || !t.pixels || t.textureUsed + kIdleTextureFrames > frame_) continue;
    SdlCanvas::FreeTexture(t.texture);
    t.texture = nullptr;
  }
}

// The list is in order of use, so a last entry from this frame means all are from it: the loop
// stops there, even over budget, and pointers given out this frame stay good.
void TextCache::Trim() {
  // Oldest first; what this frame draws (the entry just made among it) stays.
  while (!entries_.empty() && entries_.back().used != frame_ &&
         (entries_.size() > kMaxEntries || pixels_ > maxPixels_)) {
    Entry& last = entries_.back();
    pixels_ -= size_t(last.tex.width) * size_t(last.tex.height);
    SdlCanvas::FreeTexture(last.tex.texture);
    index_.erase(last.key);
    entries_.pop_back();
  }
}

}  // namespace eg
