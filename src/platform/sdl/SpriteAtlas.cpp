/*
 * Turns sprite names into SDL textures. A request goes through Find, which on a first ask
 * generates the art, uploads it and stores the entry for the life of the atlas. Sized builds on
 * that entry: it averages the kept RGBA pixels down to the asked size and caches the result beside
 * the base texture. The textures kept here belong to the renderer given at construction, so the
 * atlas has to be destroyed before that renderer.
 */
#include "platform/sdl/SpriteAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/sdl/ArtGenerator.h"
#include "platform/sdl/IconArt.h"

namespace eg {

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, ArtGenerator& art, Log& log)
    : renderer_(renderer), art_(art), log_(log) {}

namespace {

SDL_Texture* UploadRgba(SDL_Renderer* renderer, const uint8_t* rgba, int width, int height) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) return nullptr;
  // The pitch is four bytes per pixel with no padding between rows. SDL copies the pixels, so the
  // caller may free its buffer afterwards.
  SDL_UpdateTexture(t, nullptr, rgba, width * 4);
  // Opaque art (the tiles) is copied without blending: a large saving in software.
  bool opaque = true;
  for (size_t i = 3; i < size_t(width) * size_t(height) * 4 && opaque; i += 4) opaque = rgba[i] == 255;
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// Area-averaged downscale of straight-alpha RGBA8, weighted by alpha so
// that transparent pixels do not darken the edges.
std::vector<uint8_t> Downscaled(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh) {
  std::vector<uint8_t> out(size_t(dw) * size_t(dh) * 4);
  const float fx = float(sw) / float(dw), fy = float(sh) / float(dh);
  for (int y = 0; y < dh; ++y) {
    // Each target row averages source rows y0 up to but not including y1, and at least one. Going
    // from 5 rows to 2 gives fy = 2.5, so row 0 takes rows 0 and 1, and row 1 takes rows 2 to 4.
    const int y0 = int(float(y) * fy), y1 = std::max(y0 + 1, int(float(y + 1) * fy));
    for (int x = 0; x < dw; ++x) {
      const int x0 = int(float(x) * fx), x1 = std::max(x0 + 1, int(float(x + 1) * fx));
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = y0; j < y1 && j < sh; ++j)
        for (int i = x0; i < x1 && i < sw; ++i) {
          const uint8_t* p = &src[(size_t(j) * size_t(sw) + size_t(i)) * 4];
          const float pa = float(p[3]);
          r += float(p[0]) * pa, g += float(p[1]) * pa, b += float(p[2]) * pa, a += pa;
        }
      uint8_t* q = &out[(size_t(y) * size_t(dw) + size_t(x)) * 4];
      const float n = float((y1 - y0) * (x1 - x0));
      if (a > 0) {
        // One opaque pixel of red 200 among three clear ones keeps red at 200 * 255 / 255 = 200,
        // while alpha becomes 255 / 4, rounded to 64. A box with no alpha at all skips the
        // division and stays zero.
        q[0] = uint8_t(std::lround(r / a)), q[1] = uint8_t(std::lround(g / a)), q[2] = uint8_t(std::lround(b / a));
      }
      q[3] = uint8_t(std::lround(a / n));
    }
  }
  return out;
}

}  // namespace

SpriteAtlas::~SpriteAtlas() {
  for (auto& [name, e] : textures_) {
    if (e.base.texture) SDL_DestroyTexture(e.base.texture);
    for (SpriteTexture& t : e.sized) SDL_DestroyTexture(t.texture);
  }
  if (fill_.texture) SDL_DestroyTexture(fill_.texture);
}

SDL_Texture* SpriteAtlas::Upload(SDL_Renderer* renderer, const Pixmap& image) {
  if (image.Width() <= 0 || image.Height() <= 0) return nullptr;
  const std::vector<uint8_t> bytes = image.ToRgba8();
  return UploadRgba(renderer, bytes.data(), image.Width(), image.Height());
}

SpriteAtlas::Entry& SpriteAtlas::Find(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  const SpriteArt art = art_.Generate(name);
  Entry e;
  SpriteTexture& t = e.base;
  t.width = art.image.Width();
  t.height = art.image.Height();
  if (t.width > 0 && t.height > 0) {
    e.rgba = art.image.ToRgba8();
    t.texture = UploadRgba(renderer_, e.rgba.data(), t.width, t.height);
  }
  t.slice = art.slice;
  t.placeholder = art.placeholder;
  if (art.placeholder) log_.Write("Unknown sprite \"" + name + "\": drawing a placeholder");
  if (!t.texture) log_.Write("Cannot make a texture for \"" + name + "\": " + SDL_GetError());
  if (t.slice > 0) e.rgba.clear();  // nine-sliced art is always drawn scaled
  // An entry without a texture is stored too, so a failure is logged once per name and not tried
  // again.
  return textures_.emplace(name, std::move(e)).first->second;
}

const SpriteTexture& SpriteAtlas::Get(const std::string& name) { return Find(name).base; }

const SpriteTexture* SpriteAtlas::Sized(const std::string& name, int width, int height) {
  Entry& e = Find(name);
  if (e.rgba.empty() || width <= 0 || height <= 0 || width > e.base.width || height > e.base.height)
    return nullptr;
  for (const SpriteTexture& t : e.sized)
    if (t.width == width && t.height == height) return &t;
  // The size made first goes first, since a hit does not reorder the list. The erase shifts the
  // rest, so a pointer from an earlier Sized call for this name must not be used once a new size
  // is made.
  if (e.sized.size() >= kSizesPerName) {
    SDL_DestroyTexture(e.sized.front().texture);
    e.sized.erase(e.sized.begin());
  }
  const std::vector<uint8_t> px = Downscaled(e.rgba, e.base.width, e.base.height, width, height);
  SpriteTexture t = e.base;
  t.width = width;
  t.height = height;
  t.texture = UploadRgba(renderer_, px.data(), width, height);
  if (!t.texture) return nullptr;
  e.sized.push_back(t);
  return &e.sized.back();
}

const SpriteTexture& SpriteAtlas::RoundedFill() {
  // A failed upload leaves the texture null, so the next call tries again.
  if (!fill_.texture) {
    const Pixmap image = IconArt::RoundedFill();
    fill_.texture = Upload(renderer_, image);
    fill_.width = image.Width();
    fill_.height = image.Height();
    fill_.slice = IconArt::kPanelCorner;
  }
  return fill_;
}

}  // namespace eg
