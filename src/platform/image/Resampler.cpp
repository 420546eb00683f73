/*
 * Scales images held as packed rows of four bytes a pixel. Each output pixel sums colour times
 * alpha over its source area, then divides by the summed alpha, while alpha itself is a plain
 * average. Resized chooses between the box average and Stretch, and NineSliced builds its result
 * from nine Stretch calls into one buffer. Callers must pass buffers that match the sizes given.
 */
#include "platform/image/Resampler.h"

#include <algorithm>
#include <cmath>

namespace eg {

std::vector<uint8_t> Resampler::Downscaled(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh) {
  std::vector<uint8_t> out(size_t(dw) * size_t(dh) * 4);
  const float fx = float(sw) / float(dw), fy = float(sh) / float(dh);
  for (int y = 0; y < dh; ++y) {
    // Boxes are whole pixels: 10 to 4 gives a step of 2.5 and the ranges 0-2, 2-5, 5-7, 7-10, ends
    // excluded. The max keeps at least one row in a box when the step is below 1.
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
      // Avoids dividing by zero; a fully transparent pixel stays at the zeros out was created
      // with. One opaque red and one clear pixel average to full red with alpha 128.
      if (a > 0) {
        q[0] = uint8_t(std::lround(r / a)), q[1] = uint8_t(std::lround(g / a)), q[2] = uint8_t(std::lround(b / a));
      }
      q[3] = uint8_t(std::lround(a / n));
    }
  }
  return out;
}

std::vector<uint8_t> Resampler::Resized(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh) {
  // An equal size also goes this way, with boxes of one pixel; if either side grows, Stretch does
  // both.
  if (dw <= sw && dh <= sh) return Downscaled(src, sw, sh, dw, dh);
  std::vector<uint8_t> out(size_t(dw) * size_t(dh) * 4, 0);
  Stretch(src, sw, {0, 0, sw, sh}, out, dw, {0, 0, dw, dh});
  return out;
}

void Resampler::Stretch(const std::vector<uint8_t>& src, int sw, PixelBox from, std::vector<uint8_t>& dst,
                        int dw, PixelBox to) {
  // NineSliced relies on this to skip pieces with no area.
  if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
  const float fx = float(from.w) / float(to.w), fy = float(from.h) / float(to.h);
  // Shrinking 10 to 4 takes ceil(2.5) = 3 taps along that side; enlarging takes one.
  const int tx = std::max(1, int(std::ceil(fx))), ty = std::max(1, int(std::ceil(fy)));
  auto at = [&](int x, int y) {
    // Held to the box, not the image, so a slice does not pick up colour from its neighbour.
    x = std::clamp(x, from.x, from.x + from.w - 1);
    y = std::clamp(y, from.y, from.y + from.h - 1);
    return &src[(size_t(y) * size_t(sw) + size_t(x)) * 4];
  };
  for (int y = 0; y < to.h; ++y)
    for (int x = 0; x < to.w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < ty; ++j)
        for (int i = 0; i < tx; ++i) {
          // The tap's place in source pixels, centres at .5.
          const float sx = float(from.x) + (float(x) + (float(i) + 0.5f) / float(tx)) * fx - 0.5f;
          const float sy = float(from.y) + (float(y) + (float(j) + 0.5f) / float(ty)) * fy - 0.5f;
          // Widening 2 to 4, the first pixel lands at -0.25. Floor gives -1 and a fraction of
          // 0.75, where a plain cast would give 0 and a negative weight.
          const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
          const float ux = sx - float(ix), uy = sy - float(iy);
          const uint8_t* c[4] = {at(ix, iy), at(ix + 1, iy), at(ix, iy + 1), at(ix + 1, iy + 1)};
          const float w[4] = {(1 - ux) * (1 - uy), ux * (1 - uy), (1 - ux) * uy, ux * uy};
          for (int k = 0; k < 4; ++k) {
            const float pa = float(c[k][3]) * w[k];
            r += float(c[k][0]) * pa, g += float(c[k][1]) * pa, b += float(c[k][2]) * pa, a += pa;
          }
        }
      uint8_t* q = &dst[(size_t(to.y + y) * size_t(dw) + size_t(to.x + x)) * 4];
      if (a > 0) {
        q[0] = uint8_t(std::lround(r / a)), q[1] = uint8_t(std::lround(g / a)), q[2] = uint8_t(std::lround(b / a));
      }
      // The four weights of a tap add up to 1, so dividing by the number of taps brings alpha back
      // to 0-255.
      q[3] = uint8_t(std::lround(a / float(tx * ty)));
    }
}

std::vector<uint8_t> Resampler::NineSliced(const std::vector<uint8_t>& src, int sw, int sh, int slice,
                                           int dw, int dh, float corner) {
  std::vector<uint8_t> out(size_t(dw) * size_t(dh) * 4, 0);
  // Where the slices meet, as the renderer places nine scaled copies.
  const float c = std::min({corner, float(dw) / 2, float(dh) / 2});
  const int sx[4] = {0, slice, sw - slice, sw};
  const int sy[4] = {0, slice, sh - slice, sh};
  // Each edge is rounded once and shared by both neighbours, so pieces meet without gap or
  // overlap. With corner 20 and a 30 by 50 target, c is 15 and the middle column is empty.
  const int dx[4] = {0, int(std::lround(c)), int(std::lround(float(dw) - c)), dw};
  const int dy[4] = {0, int(std::lround(c)), int(std::lround(float(dh) - c)), dh};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      Stretch(src, sw, {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]}, out, dw,
              {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]});
  return out;
}

}  // namespace eg
