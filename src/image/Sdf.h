#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Vec2.h"

// Signed distances (negative inside) for the shapes the art is drawn from,
// in pixels; coverage is taken from them so every edge is anti-aliased.
namespace eg::sdf {

inline float Circle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

inline float Ring(float x, float y, float cx, float cy, float r, float width) {
  return std::fabs(Circle(x, y, cx, cy, r)) - width / 2;
}

// Axis-aligned box with rounded corners.
inline float RoundBox(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  const float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  radius = std::min({radius, hx, hy});
  const float qx = std::fabs(x - (x0 + x1) / 2) - hx + radius;
  const float qy = std::fabs(y - (y0 + y1) / 2) - hy + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A capsule around the segment a–b.
inline float Segment(float x, float y, float ax, float ay, float bx, float by, float width) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - dx * t, py - dy * t) - width / 2;
}

// Any simple polygon, convex or not.
inline float Polygon(float x, float y, const std::vector<Vec2>& v) {
  const size_t n = v.size();
  if (n < 3) return 1e9f;
  float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    const float wx = x - v[i].x, wy = y - v[i].y;
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    const float bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    const bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

// A gear: a disc with square-ish teeth round its rim and a hole.
inline float Gear(float x, float y, float cx, float cy, float inner, float outer, int teeth,
                  float hole) {
  const float dx = x - cx, dy = y - cy;
  const float r = std::hypot(dx, dy);
  const float a = std::atan2(dy, dx) * float(teeth) / (2 * std::numbers::pi_v<float>);
  const float phase = std::fabs(a - std::floor(a) - 0.5f);  // 0 … 0.5
  const float tooth = std::clamp((0.32f - phase) * 10, 0.0f, 1.0f);
  const float rim = inner + (outer - inner) * tooth;
  return std::max(r - rim, hole - r);
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }

}  // namespace eg::sdf
