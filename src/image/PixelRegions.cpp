/*
 * Describes pixel areas as rectangles clipped to a w × h area, either what a set of covers leaves
 * free or what a convex polygon fills. Both methods work downwards and grow an earlier rectangle
 * when the next band or row has the same span. No state outlives a call, and the output list is
 * emptied first, even when nothing is found.
 */
#include "image/PixelRegions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eg {

void PixelRegions::Uncovered(int w, int h, const std::vector<PixelRect>& covers, std::vector<PixelRect>& out) {
  out.clear();
  if (w <= 0 || h <= 0) return;
  // Bands between the covers' top and bottom edges; in each, the gaps
  // between the covers that span the band. A gap that goes on from the band
  // above grows that rectangle.
  std::vector<int> ys{0, h};
  for (const PixelRect& r : covers) {
    if (r.w <= 0 || r.h <= 0) continue;
    // Edges outside the area land on 0 or h, and the duplicates go below, so no band is empty.
    ys.push_back(std::clamp(r.y, 0, h));
    ys.push_back(std::clamp(r.y + r.h, 0, h));
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<std::pair<int, int>> spans;
  std::vector<size_t> open, next;  // rectangles of out that reach the band's top, and its bottom
  for (size_t b = 0; b + 1 < ys.size(); ++b) {
    const int y0 = ys[b], y1 = ys[b + 1];
    spans.clear();
    for (const PixelRect& r : covers)
      if (r.w > 0 && r.h > 0 && r.y <= y0 && r.y + r.h >= y1 && r.x < w && r.x + r.w > 0)
        spans.emplace_back(std::max(r.x, 0), std::min(r.x + r.w, w));
    std::sort(spans.begin(), spans.end());
    next.clear();
    // Indices, not pointers, because adding to out may move its elements. For 10 × 10 with a cover
    // {2, 3, 4, 5} the result is {0, 0, 10, 3}, {0, 3, 2, 5}, {6, 3, 4, 5}, {0, 8, 10, 2}.
    auto gap = [&](int x0, int x1) {
      if (x1 <= x0) return;
      for (size_t i : open)
        if (out[i].x == x0 && out[i].w == x1 - x0) {
          out[i].h += y1 - y0;
          next.push_back(i);
          return;
        }
      next.push_back(out.size());
      out.push_back({x0, y0, x1 - x0, y1 - y0});
    };
    int x = 0;
    for (const auto& [from, to] : spans) {
      gap(x, from);
      // The maximum matters where a span lies inside an earlier one; x must not move back.
      x = std::max(x, to);
    }
    gap(x, w);
    open.swap(next);
  }
}

void PixelRegions::ConvexRows(const Vec2* points, int count, int w, int h, std::vector<PixelRect>& out) {
  out.clear();
  if (count < 3 || w <= 0 || h <= 0) return;
  float top = std::numeric_limits<float>::max(), bottom = -top;
  for (int i = 0; i < count; ++i) top = std::min(top, points[i].y), bottom = std::max(bottom, points[i].y);
  // A row counts if its centre is at or below top and above bottom: 1.5 to 3.5 gives rows 1 and 2.
  const int y0 = std::max(0, int(std::ceil(top - 0.5f)));
  const int y1 = std::min(h, int(std::ceil(bottom - 0.5f)));
  for (int y = y0; y < y1; ++y) {
    const float yc = float(y) + 0.5f;
    float left = std::numeric_limits<float>::max(), right = -left;
    for (int i = 0; i < count; ++i) {
      const Vec2 p = points[i], q = points[(i + 1) % count];
      // Level edges would divide by zero; their end points come from the neighbouring edges.
      if (p.y == q.y || yc < std::min(p.y, q.y) || yc > std::max(p.y, q.y)) continue;
      const float x = p.x + (q.x - p.x) * (yc - p.y) / (q.y - p.y);
      left = std::min(left, x), right = std::max(right, x);
    }
    if (left > right) continue;
    const int x0 = std::max(0, int(std::ceil(left - 0.5f)));
    const int x1 = std::min(w, int(std::ceil(right - 0.5f)));
    if (x1 <= x0) continue;
    if (!out.empty() && out.back().x == x0 && out.back().w == x1 - x0 && out.back().y + out.back().h == y) {
      ++out.back().h;
    } else {
      out.push_back({x0, y, x1 - x0, 1});
    }
  }
}

}  // namespace eg
