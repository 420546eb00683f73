#pragma once

namespace eg {

// A point or size on the screen, in pixels, or a 2D world point.
struct Vec2 {
  float x = 0;
  float y = 0;
  friend constexpr bool operator==(Vec2, Vec2) = default;
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
};

// A screen rectangle: x, y of the lower-left corner, width and height.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  friend constexpr bool operator==(Rect, Rect) = default;
};

}  // namespace eg
