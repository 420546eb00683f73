#include "image/ImageTurn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "image/CompositeImage.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eg {
namespace {

#if defined(__SSE2__)
// Two pixels side by side over the two below them, in the low halves.
uint32_t MixPairs(__m128i upper, __m128i lower, int fx, int fy) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i up = _mm_unpacklo_epi8(upper, zero), down = _mm_unpacklo_epi8(lower, zero);
  // Both columns at once: at most 255 · 256, which 16 bits hold.
  const __m128i columns =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(up, _mm_set1_epi16(short(256 - fy))),
                                   _mm_mullo_epi16(down, _mm_set1_epi16(short(fy)))),
                     8);
  const short l = short(256 - fx), r = short(fx);
  const __m128i weighed = _mm_mullo_epi16(columns, _mm_set_epi16(r, r, r, r, l, l, l, l));
  const __m128i across = _mm_srli_epi16(_mm_add_epi16(weighed, _mm_srli_si128(weighed, 8)), 8);
  return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(across, across)));
}
#endif

// Below this a slope counts as none: the row keeps one coordinate.
constexpr double kFlat = 1e-12;

// Where b + k·x lies in (low, high), narrowed into [from, to).
void Narrow(double b, double k, double low, double high, double& from, double& to) {
  if (std::fabs(k) < kFlat) {
    if (b <= low || b >= high) to = from;
    return;
  }
  double a = (low - b) / k, c = (high - b) / k;
  if (a > c) std::swap(a, c);
  from = std::max(from, std::floor(a));
  to = std::min(to, std::ceil(c) + 1);
}

}  // namespace

ImageTurn::ImageTurn(const CompositeImage& image, const TurnPlace& place) : image_(image) {
  const double radians = place.degrees * std::numbers::pi / 180;
  cos_ = std::cos(radians), sin_ = std::sin(radians);
  // A target pixel's centre p goes back to the picture by the turn undone:
  // (c, s; −s, c) · (p − centre) + centre − corner, and half a pixel less
  // to land on the pixels' own centres.
  const double dx = 0.5 - place.centreX, dy = 0.5 - place.centreY;
  u0_ = cos_ * dx + sin_ * dy + place.centreX - place.left - 0.5;
  v0_ = -sin_ * dx + cos_ * dy + place.centreY - place.top - 0.5;
}

void ImageTurn::Rows(int& top, int& bottom) const {
  // The turned corners' heights: y' = s·(x − cx) + c·(y − cy) + cy, here
  // from the inverse map's own numbers.
  const double w = image_.Width(), h = image_.Height();
  double low = 1e300, high = -1e300;
  for (const double u : {-0.5, w - 0.5})
    for (const double v : {-0.5, h - 0.5}) {
      // Solve (u, v) = (c·x + s·y + u0, −s·x + c·y + v0) for y.
      const double y = sin_ * (u - u0_) + cos_ * (v - v0_);
      low = std::min(low, y), high = std::max(high, y);
    }
  top = std::max(top, int(std::clamp(std::floor(low) - 1, double(top), double(bottom))));
  bottom = std::min(bottom, int(std::clamp(std::ceil(high) + 2, double(top), double(bottom))));
}

void ImageTurn::Span(int y, int left, int right, int& from, int& to) const {
  double a = left, b = right;
  // Along the row u = u0 + s·y + c·x and v = v0 + c·y − s·x; a pixel is
  // touched while both lie within a pixel of the picture.
  Narrow(u0_ + sin_ * y, cos_, -1, image_.Width(), a, b);
  Narrow(v0_ + cos_ * y, -sin_, -1, image_.Height(), a, b);
  from = int(std::clamp(a, double(left), double(right)));
  to = int(std::clamp(b, double(left), double(right)));
}

void ImageTurn::Sample(int y, int from, int n, uint32_t* out) const {
  // In steps from the row's start, so a pixel comes out the same from any stretch.
  constexpr double kOne = 1 << kFraction;
  const int64_t du = std::llround(cos_ * kOne), dv = std::llround(-sin_ * kOne);
  int64_t u = std::llround((u0_ + sin_ * y) * kOne) + du * from;
  int64_t v = std::llround((v0_ + cos_ * y) * kOne) + dv * from;
  for (int i = 0; i < n; ++i, u += du, v += dv) out[i] = SampleAt(u, v);
}

uint32_t ImageTurn::At(int64_t x, int64_t y) const {
  if (x < 0 || y < 0 || x >= image_.Width() || y >= image_.Height()) return 0;
  return image_.Row(int(y))[x];
}

uint32_t ImageTurn::SampleAt(int64_t u, int64_t v) const {
  const int64_t x = u >> kFraction, y = v >> kFraction;
  const int fx = int((u >> (kFraction - 8)) & 255), fy = int((v >> (kFraction - 8)) & 255);
  const int w = image_.Width(), h = image_.Height();
  if (x >= 0 && y >= 0 && x < w - 1 && y < h - 1) {
    const uint32_t* p = image_.Row(int(y)) + x;
#if defined(__SSE2__)
    return MixPairs(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + w)), fx, fy);
#else
    return Mix(p[0], p[1], p[w], p[w + 1], fx, fy);
#endif
  }
  if (x < -1 || y < -1 || x >= w || y >= h) return 0;
  return Mix(At(x, y), At(x + 1, y), At(x, y + 1), At(x + 1, y + 1), fx, fy);
}

uint32_t ImageTurn::Mix(uint32_t upperLeft, uint32_t upperRight, uint32_t lowerLeft,
                        uint32_t lowerRight, int fx, int fy) {
#if defined(__SSE2__)
  return MixPairs(_mm_set_epi32(0, 0, int(upperRight), int(upperLeft)),
                  _mm_set_epi32(0, 0, int(lowerRight), int(lowerLeft)), fx, fy);
#else
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    auto channel = [shift](uint32_t p) { return int((p >> shift) & 255); };
    const int l = (channel(upperLeft) * (256 - fy) + channel(lowerLeft) * fy) >> 8;
    const int r = (channel(upperRight) * (256 - fy) + channel(lowerRight) * fy) >> 8;
    out |= uint32_t((l * (256 - fx) + r * fx) >> 8) << shift;
  }
  return out;
#endif
}

}  // namespace eg
