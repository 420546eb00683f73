// The window's pixels drawn into directly look as SDL's software renderer
// would have drawn them, to the bit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "image/CompositeImage.h"
#include "image/PixelCanvas.h"

namespace eg {
namespace {

// What SDL's blitter makes of src over dst, both w × 1, into a surface of
// the window's usual format, modulated by tint.
std::vector<uint32_t> SdlBlend(const std::vector<uint32_t>& src, const std::vector<uint32_t>& dst, Uint32 format,
                               Rgba8 tint = {}, Uint32 srcFormat = SDL_PIXELFORMAT_ARGB8888) {
  const int w = int(src.size());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, 1, 32, srcFormat);
  SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, w, 1, 32, format);
  std::copy(src.begin(), src.end(), static_cast<uint32_t*>(s->pixels));
  std::copy(dst.begin(), dst.end(), static_cast<uint32_t*>(d->pixels));
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceColorMod(s, tint.r, tint.g, tint.b);
  SDL_SetSurfaceAlphaMod(s, tint.a);
  SDL_BlitSurface(s, nullptr, d, nullptr);
  const auto* out = static_cast<const uint32_t*>(d->pixels);
  std::vector<uint32_t> result(out, out + w);
  SDL_FreeSurface(s);
  SDL_FreeSurface(d);
  return result;
}

// Random pixels, every alpha among them, over random pixels.
void RandomPixels(std::vector<uint32_t>& src, std::vector<uint32_t>& dst, int n) {
  std::mt19937 random(11);
  src.resize(size_t(n)), dst.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    src[size_t(i)] = (random() & 0xffffff) | uint32_t(i % 256) << 24;
    dst[size_t(i)] = random();
  }
}

// How many of mine differ from SDL's; an RGB888 pixel's top byte is not
// shown, and SDL's blitters leave it as they like.
int Differing(const std::vector<uint32_t>& mine, const std::vector<uint32_t>& sdl, Uint32 format) {
  const uint32_t shown = format == SDL_PIXELFORMAT_RGB888 ? 0xffffff : 0xffffffff;
  int wrong = 0;
  for (size_t i = 0; i < mine.size(); ++i) wrong += (mine[i] & shown) != (sdl[i] & shown);
  return wrong;
}

TEST(SdlCanvas, BlendsAsSdlsBlitterDoesToTheBit) {
  constexpr int n = 4096;
  std::vector<uint32_t> src, dst;
  RandomPixels(src, dst, n);
  // Every alpha against every kind of pixel, the two copied ones among them.
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    std::vector<uint32_t> mine = dst;
    PixelCanvas(mine.data(), n, {0, 0, n, 1}).Draw(CompositeImage(src, n, 1), 0, 0);
    EXPECT_EQ(Differing(mine, SdlBlend(src, dst, format), format), 0) << SDL_GetPixelFormatName(format);
  }
}

// A tint takes SDL's modulating blitter, whose rounding differs: colour
// only, alpha only, both, and the extremes. An odd width leaves a tail past
// the four-wide blend, and a row cut in runs takes its opaque runs tinted.
TEST(SdlCanvas, TintsAsSdlsModulatingBlitterDoesToTheBit) {
  constexpr int n = 4099;
  std::vector<uint32_t> src, dst;
  RandomPixels(src, dst, n);
  std::vector<uint32_t> runs = src;  // clear, opaque and soft stretches
  for (int i = 0; i < n; ++i) runs[size_t(i)] = (src[size_t(i)] & 0xffffff) | uint32_t((i / 40) % 3 == 0 ? 0 : (i / 40) % 3 == 1 ? 255 : i % 256) << 24;
  const Rgba8 tints[] = {{255, 40, 40, 255}, {255, 255, 255, 128}, {90, 200, 17, 77},
                         {0, 0, 0, 255},     {1, 254, 128, 1},     {255, 255, 254, 255}};
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
    for (const Rgba8 tint : tints)
      for (const std::vector<uint32_t>* pixels : {&src, &runs}) {
        std::vector<uint32_t> mine = dst;
        PixelCanvas(mine.data(), n, {0, 0, n, 1}).Draw(CompositeImage(*pixels, n, 1), 0, 0, tint);
        EXPECT_EQ(Differing(mine, SdlBlend(*pixels, dst, format, tint), format), 0)
            << SDL_GetPixelFormatName(format) << " tint " << int(tint.r) << " " << int(tint.g) << " " << int(tint.b)
            << " " << int(tint.a);
      }
}

// Opaque art goes up without alpha and is blended only under a
// see-through tint, which takes SDL's blitters for a surface's own alpha.
TEST(SdlCanvas, TintsOpaqueArtAsSdlDoesToTheBit) {
  constexpr int n = 4099;
  std::vector<uint32_t> src, dst;
  RandomPixels(src, dst, n);
  for (uint32_t& p : src) p |= 0xff000000u;
  const Rgba8 tints[] = {{255, 255, 255, 128}, {255, 255, 255, 77}, {255, 255, 255, 1},
                         {90, 200, 17, 77},   {255, 40, 40, 255}};
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
    for (const Rgba8 tint : tints) {
      std::vector<uint32_t> mine = dst;
      PixelCanvas(mine.data(), n, {0, 0, n, 1}).Draw(CompositeImage(src, n, 1), 0, 0, tint, true);
      EXPECT_EQ(Differing(mine, SdlBlend(src, dst, format, tint, SDL_PIXELFORMAT_RGB888), format), 0)
          << SDL_GetPixelFormatName(format) << " tint " << int(tint.r) << " " << int(tint.g) << " " << int(tint.b)
          << " " << int(tint.a);
    }
}

}  // namespace
}  // namespace eg
