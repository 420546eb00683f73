/*
 * Blends 32-bit pixels, alpha in the top byte, into a target buffer within a clip rectangle.
 * Upright pictures go through DrawRuns, which walks the runs of each row and chooses a plain copy,
 * a fade or a general blend; turned ones are sampled in short stretches and share its BlendRow.
 * With SSE2 the general blends take four pixels at a time and give the same values as the
 * one-pixel functions, so a change to the rounding must be made in both. Only clip_ bounds the
 * writes, so it has to lie inside the buffer.
 */
#include "image/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "image/CompositeImage.h"
#include "image/ImageTurn.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eg {
#if defined(__SSE2__)
namespace {

__m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// four(s, d) of four pixels at a time, the last few by way of a copy.
template <class Four>
void FourWide(const uint32_t* src, uint32_t* dst, int n, Four&& four) {
  int i = 0;
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), four(Load(src + i), Load(dst + i)));
  if (i == n) return;
  // The last one to three pixels go through padded copies, so nothing past the row's end is read
  // or written. With n = 6, four are done in place and two here.
  uint32_t s[4] = {}, d[4] = {};
  std::copy(src + i, src + n, s);
  std::copy(dst + i, dst + n, d);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), four(Load(s), Load(d)));
  std::copy(d, d + (n - i), dst + i);
}

// 16-bit lanes of two pixels: 255 in each one's alpha lane, and 255 in all.
const __m128i kAlphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
const __m128i k255 = _mm_set1_epi16(255);

}  // namespace
#endif

uint32_t PixelCanvas::Over(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  // These exits are needed for exactness: dividing by 256 would turn an opaque 255 into 254 and
  // take one off the pixel under a clear one.
  if (a == 255) return src;
  if (a == 0) return dst;
  auto lane = [&](int shift, uint32_t k) {
    // A channel of 200 at alpha 128 over 100 gives 100 + 49 = 149. The alpha lane passes 255 as k,
    // so that alpha is not multiplied by itself.
    return (((src >> shift) & 255) * k >> 8) + (((dst >> shift) & 255) * (255 - a) >> 8);
  };
  return lane(24, 255) << 24 | lane(16, a) << 16 | lane(8, a) << 8 | lane(0, a);
}

void PixelCanvas::Blend(const uint32_t* src, uint32_t* dst, int n) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(255);
  // Two pixels in 16-bit lanes: alpha multipliers a, a, a, 255 and 255 − a.
  auto half = [&](__m128i s, __m128i d, __m128i a) {
    // For values up to 255, the exclusive or with 255 is 255 − a; the or puts 255 in the alpha
    // lane whatever a is.
    const __m128i k = _mm_or_si128(a, kAlphaLanes), inv = _mm_xor_si128(a, k255);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, k), 8), _mm_srli_epi16(_mm_mullo_epi16(d, inv), 8));
  };
  FourWide(src, dst, n, [&](__m128i s, __m128i d) {
    const __m128i a = _mm_srli_epi32(s, 24);
    // Alpha is copied into both 16-bit halves of its pixel, so unpacking a2 with itself fills all
    // four lanes of each pixel.
    const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a2, a2));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a2, a2));
    __m128i out = _mm_packus_epi16(lo, hi);
    // The two masks stand in for the early returns of Over: an opaque source is taken as it is,
    // and under a clear one the target stays.
    const __m128i opaque = _mm_cmpeq_epi32(a, full), clear = _mm_cmpeq_epi32(a, zero);
    out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
  });
#else
  for (int i = 0; i < n; ++i) dst[i] = Over(src[i], dst[i]);
#endif
}

uint32_t PixelCanvas::OverTinted(uint32_t src, uint32_t dst, Rgba8 tint) {
  // Division by 255 keeps full and zero alpha exact, so no early returns are needed. Source alpha
  // 200 with tint alpha 128 gives 100; a channel of 255 tinted by 128 becomes 128, adds 50, and a
  // 100 below it adds 60, making 110.
  const uint32_t a = (src >> 24) * tint.a / 255;
  auto lane = [&](int shift, uint32_t k) {
    return (((src >> shift) & 255) * k / 255) * a / 255 + ((dst >> shift) & 255) * (255 - a) / 255;
  };
  return (a + (dst >> 24) * (255 - a) / 255) << 24 | lane(16, tint.r) << 16 | lane(8, tint.g) << 8 | lane(0, tint.b);
}

void PixelCanvas::BlendTinted(const uint32_t* src, uint32_t* dst, int n, Rgba8 tint) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi16(1);
  // Lanes run blue, green, red, alpha from the lowest up, the order the pixel's bytes unpack in.
  const __m128i mod = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
  // x / 255 for x up to 255 · 255, exactly.
  auto over255 = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); };
  // Two pixels in 16-bit lanes.
  auto half = [&](__m128i s, __m128i d) {
    // The tint goes in first because the blend weighs by the tinted alpha, which the shuffles then
    // spread from each pixel's top lane over all four.
    s = over255(_mm_mullo_epi16(s, mod));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i k = _mm_or_si128(a, kAlphaLanes), inv = _mm_xor_si128(a, k255);
    return _mm_add_epi16(over255(_mm_mullo_epi16(s, k)), over255(_mm_mullo_epi16(d, inv)));
  };
  FourWide(src, dst, n, [&](__m128i s, __m128i d) {
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_packus_epi16(lo, hi);
  });
#else
  for (int i = 0; i < n; ++i) dst[i] = OverTinted(src[i], dst[i], tint);
#endif
}

void PixelCanvas::Draw(const CompositeImage& image, int x, int y) { Draw(image, x, y, image.Width(), image.Height()); }

void PixelCanvas::Draw(const CompositeImage& image, int x, int y, int w, int h) { DrawRuns(image, x, y, w, h, nullptr); }

void PixelCanvas::Draw(const CompositeImage& image, int x, int y, Rgba8 tint, bool opaqueArt, int w, int h) {
  // White is passed as no tint, which lets DrawRuns copy opaque runs outright; opaqueArt then
  // makes no difference.
  DrawRuns(image, x, y, w, h, tint.IsWhite() ? nullptr : &tint, opaqueArt);
}

uint32_t PixelCanvas::OverFaded(uint32_t src, uint32_t dst, uint8_t alpha) {
  // An exact average of each channel: the low bits are masked off so that no sum spills into its
  // neighbour, and one is added back where both were odd. 3 and 5 give 3 + 1 = 4. The source's
  // alpha byte is ignored and the result is opaque.
  if (alpha == 128)
    return ((((src & 0x00fefefe) + (dst & 0x00fefefe)) >> 1) + (src & dst & 0x00010101)) | 0xff000000;
  // Red and blue are mixed in one word, the empty byte between them taking the fraction bits. A
  // negative difference wraps round, and the mask clears what is left over: at alpha 64, 100 over
  // 200 gives 200 − 25 = 175.
  const uint32_t s1 = src & 0xff00ff, d1 = dst & 0xff00ff;
  const uint32_t redBlue = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ff;
  const uint32_t s2 = src & 0xff00, d2 = dst & 0xff00;
  const uint32_t green = (d2 + ((s2 - d2) * alpha >> 8)) & 0xff00;
  return redBlue | green | 0xff000000;
}

void PixelCanvas::BlendFaded(const uint32_t* src, uint32_t* dst, int n, uint8_t alpha) {
  for (int i = 0; i < n; ++i) dst[i] = OverFaded(src[i], dst[i], alpha);
}

void PixelCanvas::BlendRow(const uint32_t* src, uint32_t* dst, int n, const Rgba8* tint) {
  if (tint) BlendTinted(src, dst, n, *tint);
  else Blend(src, dst, n);
}

void PixelCanvas::DrawTurned(const CompositeImage& image, const TurnPlace& place, Rgba8 tint) {
  // NaN or infinity would reach the conversions to integers in ImageTurn, which have no defined
  // result for them, so such a place draws nothing.
  for (const double v : {place.left, place.top, place.centreX, place.centreY, place.degrees})
    if (!std::isfinite(v)) return;
  if (!pixels_ || image.Width() <= 0 || clip_.w <= 0 || clip_.h <= 0) return;
  const ImageTurn turn(image, place);
  const Rgba8* tinted = tint.IsWhite() ? nullptr : &tint;
  int top = clip_.y, bottom = clip_.y + clip_.h;
  turn.Rows(top, bottom);
  // A stretch at a time through a small buffer: the turned picture is
  // never held whole.
  constexpr int kStretch = 256;
  uint32_t stretch[kStretch];
  for (int row = top; row < bottom; ++row) {
    int from = 0, to = 0;
    turn.Span(row, clip_.x, clip_.x + clip_.w, from, to);
    uint32_t* dst = pixels_ + size_t(row) * size_t(pitch_);
    // A span of 600 pixels is drawn as 256, 256 and 88.
    for (int x = from; x < to; x += kStretch) {
      const int n = std::min(kStretch, to - x);
      turn.Sample(row, x, n, stretch);
      // Samples carry no runs, so they are all blended; the clear ones at the ends of a span leave
      // the target as it was.
      BlendRow(stretch, dst + x, n, tinted);
    }
  }
}

void PixelCanvas::DrawRuns(const CompositeImage& image, int x, int y, int w, int h, const Rgba8* tint,
                           bool opaqueArt) {
  // A fade has one weight for all channels, so it serves only a tint that changes nothing but
  // alpha.
  const bool faded = opaqueArt && tint && tint->ColourIsWhite();
  // The size can only crop the picture from its upper left corner; it never scales it.
  w = std::min(w, image.Width()), h = std::min(h, image.Height());
  const int left = std::max(x, clip_.x), right = std::min(x + w, clip_.x + clip_.w);
  const int top = std::max(y, clip_.y), bottom = std::min(y + h, clip_.y + clip_.h);
  if (!pixels_ || left >= right || top >= bottom) return;
  for (int row = top; row < bottom; ++row) {
    // Rows are counted from the picture's own top: at y = −5 with the clip starting at 0, the
    // first row drawn reads picture row 5.
    const uint32_t* src = image.Row(row - y);
    uint32_t* dst = pixels_ + size_t(row) * size_t(pitch_);
    for (const CompositeImage::Run* r = image.RunsBegin(row - y); r != image.RunsEnd(row - y); ++r) {
      // With x = 10, a run at 5 of length 20 covers 15 to 35; if the clip starts at 20, it is
      // drawn from 20, reading the source from its pixel 10. Pixels in no run are left untouched.
      const int from = std::max(x + r->x, left), to = std::min(x + r->x + r->length, right);
      if (from >= to) continue;
      // Tinted, even an opaque pixel changes.
      if (!tint && r->kind == CompositeImage::RunKind::Opaque)
        std::memcpy(dst + from, src + (from - x), size_t(to - from) * sizeof(uint32_t));
      else if (faded)
        BlendFaded(src + (from - x), dst + from, to - from, tint->a);
      else
        BlendRow(src + (from - x), dst + from, to - from, tint);
    }
  }
}

// Overwrites the pixels whatever the alpha of the new one; nothing is blended.
void PixelCanvas::Fill(const PixelRect& r, uint32_t pixel) {
  const int left = std::max(r.x, clip_.x), right = std::min(r.x + r.w, clip_.x + clip_.w);
  const int top = std::max(r.y, clip_.y), bottom = std::min(r.y + r.h, clip_.y + clip_.h);
  if (!pixels_ || left >= right || top >= bottom) return;
  // One row filled, the rest copied from it: a copy runs wider than a fill
  // of 32-bit pixels compiles to here.
  uint32_t* first = pixels_ + size_t(top) * size_t(pitch_) + left;
  std::fill_n(first, right - left, pixel);
  for (int row = top + 1; row < bottom; ++row)
    std::memcpy(pixels_ + size_t(row) * size_t(pitch_) + left, first, size_t(right - left) * sizeof(uint32_t));
}

void PixelCanvas::BlendSolid(const PixelRect& r, uint32_t pixel, Rgba8 tint) {
  const int left = std::max(r.x, clip_.x), right = std::min(r.x + r.w, clip_.x + clip_.w);
  const int top = std::max(r.y, clip_.y), bottom = std::min(r.y + r.h, clip_.y + clip_.h);
  if (!pixels_ || left >= right || top >= bottom) return;
  // This must come before the untinted sums: with a multiplier of 255 over 256, a 200 under a
  // clear pixel would drop to 199.
  if (pixel >> 24 == 0) return;  // clear: nothing changes, tinted or not
  const bool tinted = !tint.IsWhite();
  if (!tinted && pixel >> 24 == 255) {
    Fill({left, top, right - left, bottom - top}, pixel);
    return;
  }
  // The blend of one source pixel, with the arithmetic of Blend or
  // BlendTinted: each channel is a constant plus the pixel under it times
  // 255 − alpha, over 256 untinted, over 255 tinted.
  auto over255 = [](uint32_t x) { return (x + 1 + (x >> 8)) >> 8; };
  uint32_t add[4], inv = 0;
  for (int lane = 0; lane < 4; ++lane) {
    const int shift = 8 * lane;  // blue, green, red, alpha
    const uint32_t c = pixel >> shift & 255;
    if (tinted) {
      const uint8_t mod[4] = {tint.b, tint.g, tint.r, tint.a};
      const uint32_t a = over255((pixel >> 24) * tint.a);
      // The channel is tinted first and then weighed by the tinted alpha, in the order BlendTinted
      // rounds; the alpha lane is weighed by 255, which leaves it as it is.
      add[lane] = over255(over255(c * mod[lane]) * (lane == 3 ? 255 : a));
      inv = 255 - a;
    } else {
      const uint32_t a = pixel >> 24;
      add[lane] = c * (lane == 3 ? 255 : a) >> 8;
      inv = 255 - a;
    }
  }
  for (int y = top; y < bottom; ++y) {
    uint32_t* dst = pixels_ + size_t(y) * size_t(pitch_);
    // x is shared by both loops: the wide one stops with fewer than four pixels left, and the
    // plain one finishes the row, or does all of it without SSE2.
    int x = left;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i k = _mm_set1_epi16(int16_t(inv));
    const __m128i plus =
        _mm_set_epi16(int16_t(add[3]), int16_t(add[2]), int16_t(add[1]), int16_t(add[0]),
                      int16_t(add[3]), int16_t(add[2]), int16_t(add[1]), int16_t(add[0]));
    auto half = [&](__m128i d) {
      const __m128i m = _mm_mullo_epi16(d, k);
      const __m128i scaled =
          tinted ? _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8)
                 : _mm_srli_epi16(m, 8);
      return _mm_add_epi16(scaled, plus);
    };
    for (; x + 4 <= right; x += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
      const __m128i out =
          _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), out);
    }
#endif
    for (; x < right; ++x) {
      const uint32_t d = dst[x];
      uint32_t out = 0;
      for (int lane = 0; lane < 4; ++lane) {
        const uint32_t m = (d >> (8 * lane) & 255) * inv;
        // The two terms never add up to more than 255, so the lanes can be joined with an or
        // without one carrying into the next.
        out |= (add[lane] + (tinted ? over255(m) : m >> 8)) << (8 * lane);
      }
      dst[x] = out;
    }
  }
}

}  // namespace eg
