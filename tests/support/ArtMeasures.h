#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "image/Pixmap.h"

// Measures of generated pictures, for tests that tell art apart.
namespace eg::testing {

inline double Luma(const Rgba& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

inline double MeanLuma(const Pixmap& p, float minAlpha) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const Rgba c = p.At(x, y);
      if (c.a < minAlpha) continue;
      sum += Luma(c);
      ++n;
    }
  return n ? sum / n : 0;
}

// The luminance most of a sprite's solid pixels have: the fill, not the outline.
inline double MedianLuma(const Pixmap& p) {
  std::vector<double> lumas;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const Rgba c = p.At(x, y);
      if (c.a > 0.9f) lumas.push_back(Luma(c));
    }
  if (lumas.empty()) return 0;
  std::nth_element(lumas.begin(), lumas.begin() + long(lumas.size() / 2), lumas.end());
  return lumas[lumas.size() / 2];
}

// The mean difference of premultiplied channels; 1 for pictures of other sizes.
inline double MeanDifference(const Pixmap& a, const Pixmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 1;
  double sum = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const Rgba p = a.At(x, y), q = b.At(x, y);
      sum += std::fabs(p.r * p.a - q.r * q.a) + std::fabs(p.g * p.a - q.g * q.a) +
             std::fabs(p.b * p.a - q.b * q.a) + std::fabs(p.a - q.a);
    }
  return sum / (4.0 * a.Width() * a.Height());
}

// Pixels at least half opaque.
inline int VisiblePixels(const Pixmap& p) {
  int visible = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) visible += p.At(x, y).a > 0.5f;
  return visible;
}

}  // namespace eg::testing
