/*
 * Scales straight-alpha RGBA8 images by averaging or interpolating, with colours weighted by alpha
 * and divided by the summed alpha afterwards. Resized picks between the box average of Downscaled
 * and the bilinear Stretch. Nine-slicing goes through Slices for the edges and Composed, which
 * calls Stretch once per slice into a shared output. Nothing is kept between calls; the caller's
 * sizes must match the buffers.
 */
#include "image/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eg {

std::vector<uint8_t> Resampler::Downscaled(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh) {
  std::vector<uint8_t> out(size_t(dw) * size_t(dh) * 4);
  const float fx = float(sw) / float(dw), fy = float(sh) / float(dh);
  for (int y = 0; y < dh; ++y) {
    // Boxes have whole-pixel edges and at least one pixel. Going from 5 to 2 pixels, the ratio 2.5
    // gives the boxes 0 to 2 and 2 to 5, ends excluded.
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
      // Alpha is a plain mean over the box, while colour is divided by the alpha sum. An opaque
      // red pixel beside a clear one gives full red at alpha 128, not a darker red.
      const float n = float((y1 - y0) * (x1 - x0));
      if (a > 0) {
        q[0] = uint8_t(std::lround(r / a)), q[1] = uint8_t(std::lround(g / a)), q[2] = uint8_t(std::lround(b / a));
      }
      q[3] = uint8_t(std::lround(a / n));
    }
  }
  return out;
}

std::vector<uint8_t> Resampler::Resized(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh) {
  // Equal sizes go this way too, with boxes of one pixel; if either side grows, both are
  // stretched.
  if (dw <= sw && dh <= sh) return Downscaled(src, sw, sh, dw, dh);
  std::vector<uint8_t> out(size_t(dw) * size_t(dh) * 4, 0);
  Stretch(src, sw, {0, 0, sw, sh}, out, dw, {0, 0, dw, dh});
  return out;
}

namespace {

// Where the taps of one output column (or row) read: two neighbouring
// source pixels, clamped into the box, and the weight of the second.
struct Tap {
  int near = 0, far = 0;
  float u = 0;
};

// The taps of every output position along one axis, `taps` a position,
// computed once instead of at every pixel.
std::vector<Tap> Taps(int from, int fromSize, int toSize, int taps, float scale) {
  std::vector<Tap> out(size_t(toSize) * size_t(taps));
  for (int x = 0; x < toSize; ++x)
    for (int i = 0; i < taps; ++i) {
      // The tap's place in source pixels, centres at .5.
      const float s = float(from) + (float(x) + (float(i) + 0.5f) / float(taps)) * scale - 0.5f;
      // Floor, not truncation, keeps u from going negative left of the first centre. Stretching 2
      // pixels to 4, position 0 gives s = -0.25, so is = -1 and u = 0.75; both taps clamp to pixel
      // 0 and the edge keeps its colour. Position 1 gives s = 0.25 and mixes a quarter of pixel 1
      // into pixel 0.
      const int is = int(std::floor(s));
      Tap& t = out[size_t(x) * size_t(taps) + size_t(i)];
      // Clamping to the box rather than the image keeps a slice from picking up colour from the
      // slice beside it.
      t.near = std::clamp(is, from, from + fromSize - 1);
      t.far = std::clamp(is + 1, from, from + fromSize - 1);
      t.u = s - float(is);
    }
  return out;
}

}  // namespace

bool Resampler::Uniform(const std::vector<uint8_t>& src, int sw, PixelBox box, uint32_t& pixel) {
  auto at = [&](int x, int y) {
    uint32_t v;
    std::memcpy(&v, &src[(size_t(y) * size_t(sw) + size_t(x)) * 4], 4);
    return v;
  };
  // Read before the loops, so the box needs at least one pixel; Stretch turns empty ones away
  // first. The value is set even when the answer is false.
  pixel = at(box.x, box.y);
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x)
      if (at(x, y) != pixel) return false;
  return true;
}

void Resampler::Stretch(const std::vector<uint8_t>& src, int sw, PixelBox from, std::vector<uint8_t>& dst,
                        int dw, PixelBox to) {
  // Empty slices are normal, such as a middle squeezed out by its corners, and draw nothing.
  if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
  uint32_t solid = 0;
  if (Uniform(src, sw, from, solid)) {
    // What the taps would give, without them: the colour; where it is
    // fully clear, only the alpha, as there is no colour to weigh.
    const bool clear = src[(size_t(from.y) * size_t(sw) + size_t(from.x)) * 4 + 3] == 0;
    for (int y = 0; y < to.h; ++y)
      for (int x = 0; x < to.w; ++x) {
        uint8_t* q = &dst[(size_t(to.y + y) * size_t(dw) + size_t(to.x + x)) * 4];
        // Leaves the target's colour bytes alone, as the general path does when its alpha sum is
        // 0.
        if (clear)
          q[3] = 0;
        else
          std::memcpy(q, &solid, 4);
      }
    return;
  }
  const float fx = float(from.w) / float(to.w), fy = float(from.h) / float(to.h);
  // One tap per axis when growing; when shrinking, enough that no source pixel is stepped over: a
  // ratio of 2.5 takes 3.
  const int tx = std::max(1, int(std::ceil(fx))), ty = std::max(1, int(std::ceil(fy)));
  const std::vector<Tap> columns = Taps(from.x, from.w, to.w, tx, fx);
  const std::vector<Tap> rows = Taps(from.y, from.h, to.h, ty, fy);
  auto at = [&](int x, int y) { return &src[(size_t(y) * size_t(sw) + size_t(x)) * 4]; };
  for (int y = 0; y < to.h; ++y)
    for (int x = 0; x < to.w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < ty; ++j)
        for (int i = 0; i < tx; ++i) {
          const Tap& cx = columns[size_t(x) * size_t(tx) + size_t(i)];
          const Tap& cy = rows[size_t(y) * size_t(ty) + size_t(j)];
          const float ux = cx.u, uy = cy.u;
          const uint8_t* c[4] = {at(cx.near, cy.near), at(cx.far, cy.near), at(cx.near, cy.far), at(cx.far, cy.far)};
          // The four weights add up to 1, so each tap adds at most 255 to a, and dividing by the
          // number of taps brings alpha back into a byte.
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
      q[3] = uint8_t(std::lround(a / float(tx * ty)));
    }
}

NineSlice Resampler::Slices(int sw, int sh, int slice, int dw, int dh, float corner) {
  // Where the slices meet, as the renderer places nine scaled copies.
  const float c = std::min({corner, float(dw) / 2, float(dh) / 2});
  return {{0, slice, sw - slice, sw},
          {0, slice, sh - slice, sh},
          {0, int(std::lround(c)), int(std::lround(float(dw) - c)), dw},
          {0, int(std::lround(c)), int(std::lround(float(dh) - c)), dh}};
}

std::vector<uint8_t> Resampler::Composed(const std::vector<uint8_t>& src, int sw, const NineSlice& n, int i0, int i1,
                                         int j0, int j1) {
  const PixelBox box = n.Target(i0, i1, j0, j1);
  // A negative size would turn huge as size_t, hence the limit at 0.
  std::vector<uint8_t> out(size_t(std::max(box.w, 0)) * size_t(std::max(box.h, 0)) * 4, 0);
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      const PixelBox to = n.Target(i, i, j, j);
      // Slice positions are those of the whole image, so the box's corner is subtracted to place
      // them in this smaller one.
      Stretch(src, sw, n.Source(i, j), out, box.w, {to.x - box.x, to.y - box.y, to.w, to.h});
    }
  return out;
}

std::vector<uint8_t> Resampler::NineSliced(const std::vector<uint8_t>& src, int sw, int sh, int slice,
                                           int dw, int dh, float corner) {
  return Composed(src, sw, Slices(sw, sh, slice, dw, dh, corner), 0, 2, 0, 2);
}

}  // namespace eg
