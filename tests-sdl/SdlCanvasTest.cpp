// The window's pixels drawn into directly look as SDL's software renderer
// would have drawn them, to the bit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/image/CompositeImage.h"
#include "platform/image/PixelCanvas.h"

namespace eg {
namespace {

// What SDL's blitter makes of src over dst, both w × 1, into a surface of
// the window's usual format.
std::vector<uint32_t> SdlBlend(const std::vector<uint32_t>& src, const std::vector<uint32_t>& dst, Uint32 format) {
  const int w = int(src.size());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, w, 1, 32, format);
  std::copy(src.begin(), src.end(), static_cast<uint32_t*>(s->pixels));
  std::copy(dst.begin(), dst.end(), static_cast<uint32_t*>(d->pixels));
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(s, nullptr, d, nullptr);
  const auto* out = static_cast<const uint32_t*>(d->pixels);
  std::vector<uint32_t> result(out, out + w);
  SDL_FreeSurface(s);
  SDL_FreeSurface(d);
  return result;
}

TEST(SdlCanvas, BlendsAsSdlsBlitterDoesToTheBit) {
  std::mt19937 random(11);
  constexpr int n = 4096;
  std::vector<uint32_t> src(n), dst(n);
  for (int i = 0; i < n; ++i) {
    src[size_t(i)] = random();
    dst[size_t(i)] = random();
  }
  // Every alpha against every kind of pixel, the two copied ones among them.
  for (int i = 0; i < n; ++i) src[size_t(i)] = (src[size_t(i)] & 0xffffff) | uint32_t(i % 256) << 24;
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    const std::vector<uint32_t> expected = SdlBlend(src, dst, format);
    std::vector<uint32_t> mine = dst;
    PixelCanvas(mine.data(), n, {0, 0, n, 1}).Draw(CompositeImage(src, n, 1), 0, 0);
    // An RGB888 pixel's top byte is not shown: SDL's blitter leaves it as it likes.
    const uint32_t shown = format == SDL_PIXELFORMAT_RGB888 ? 0xffffff : 0xffffffff;
    int wrong = 0;
    for (int i = 0; i < n; ++i) wrong += (mine[size_t(i)] & shown) != (expected[size_t(i)] & shown);
    EXPECT_EQ(wrong, 0) << SDL_GetPixelFormatName(format);
  }
}

}  // namespace
}  // namespace eg
