/*
 * Plain arithmetic with no state of its own: world sprites and lines go through a PixelView, UI
 * rectangles through a flip of the y axis, and each result is a box or quad in pixels of the game
 * area. Boxes keep both their fractional edges, for scaled copies, and their whole pixels, for
 * unscaled ones. Text is settled in two steps, a rounded size to make it at and a factor k for the
 * rest.
 */
#include "draw/ScreenPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/WorldLine.h"
#include "engine/WorldSprite.h"
#include "draw/PixelView.h"

namespace eg {

float SpritePlace::Left() const { return x - std::fabs(w) / 2; }
float SpritePlace::Top() const { return y - std::fabs(h) / 2; }

PixelRect ScreenPlacement::WholePixels(float left, float top, float right, float bottom) {
  // Edges are rounded, not sizes: 10.4 to 20.6 gives 10 to 21, and a neighbour from 20.6 to 30.4
  // starts at 21.
  const int x0 = int(std::lround(left)), y0 = int(std::lround(top));
  return {x0, y0, int(std::lround(right)) - x0, int(std::lround(bottom)) - y0};
}

bool ScreenPlacement::Sprite(const WorldSprite& s, const PixelView& view, SpritePlace& out) {
  if (s.sprite.empty() || s.color.a <= 0) return false;
  const SceneObject& o = s.Object();
  const Vec3 p = o.Position(), scale = o.WorldScale();
  const float ppu = view.PixelsPerUnit();
  out.w = s.width * scale.x * ppu, out.h = s.height * scale.y * ppu;
  out.x = view.X(p.x), out.y = view.Y(p.y);
  // On false `out` is only partly filled and must not be used.
  if (out.w == 0 || out.h == 0 || !view.Visible(out.x, out.y, out.w, out.h)) return false;
  out.angle = -o.WorldRotation();
  out.tint = s.color;
  out.tint.r *= s.shade, out.tint.g *= s.shade, out.tint.b *= s.shade;
  // No tween scaling it, no rotation: the picture of its exact size, its
  // steady tint baked in, sharper and far cheaper than a scaled copy.
  out.atRest = out.angle == 0 && out.w > 0 && out.h > 0 && std::fabs(scale.x - 1) < 1e-3f &&
               std::fabs(scale.y - 1) < 1e-3f;
  // Mirrored sprites have negative sizes, which would swap the box's edges.
  const float hw = std::fabs(out.w) / 2, hh = std::fabs(out.h) / 2;
  out.box = WholePixels(out.x - hw, out.y - hh, out.x + hw, out.y + hh);
  return true;
}

bool ScreenPlacement::LineQuad(const WorldLine& l, const PixelView& view, Vec2 (&quad)[4]) {
  if (l.color.a <= 0 || l.width <= 0) return false;
  const float ax = view.X(l.points[0].x), ay = view.Y(l.points[0].y);
  const float bx = view.X(l.points[1].x), by = view.Y(l.points[1].y);
  const float len = std::hypot(bx - ax, by - ay);
  // Both ends on one point give no direction, and the division below would be by zero.
  if (len <= 0) return false;
  const float half = l.width * view.PixelsPerUnit() / 2;
  // The line's direction turned a quarter and scaled to half its width, so the band lies evenly on
  // both sides.
  const float nx = -(by - ay) / len * half, ny = (bx - ax) / len * half;
  quad[0] = {ax + nx, ay + ny}, quad[1] = {bx + nx, by + ny};
  quad[2] = {bx - nx, by - ny}, quad[3] = {ax - nx, ay - ny};
  return true;
}

bool ScreenPlacement::Ui(const LayoutRect& rect, int areaHeight, UiPlace& out) {
  const Rect r = rect.ScreenRect();
  // The rectangle's y is its lower edge measured upwards: in an area 1000 high, y 100 and height
  // 50 put the top at 850.
  out.x = r.x, out.y = float(areaHeight) - (r.y + r.height), out.w = r.width, out.h = r.height;
  out.box = WholePixels(out.x, out.y, out.x + r.width, out.y + r.height);
  return r.width > 0 && r.height > 0;
}

float ScreenPlacement::PanelCorner(int slice, float scale, bool plainFill) {
  return plainFill ? 0.5f * float(slice) * scale : float(slice) * scale;
}

int ScreenPlacement::NineSlices(int width, int height, int slice, const UiPlace& at, float corner,
                                SlicePiece (&out)[9]) {
  // Held to half the box so that opposite corners never overlap. A corner of 30 in a box 20 wide
  // becomes 10, which leaves the middle column no width, and it is dropped below.
  const float c = std::min({corner, at.w / 2, at.h / 2});
  const int sx[4] = {0, slice, width - slice, width};
  const int sy[4] = {0, slice, height - slice, height};
  const float dx[4] = {at.x, at.x + c, at.x + at.w - c, at.x + at.w};
  const float dy[4] = {at.y, at.y + c, at.y + at.h - c, at.y + at.h};
  int count = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      SlicePiece piece{{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]},
                       dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (piece.w > 0 && piece.h > 0 && piece.from.w > 0 && piece.from.h > 0) out[count++] = piece;
    }
  return count;
}

int ScreenPlacement::QuantizedTextSize(float points) {
  if (points < 1) return 0;
  if (points <= 40) return int(std::lround(points));
  // Steps of 4 up to 96 and of 8 beyond: 50 becomes 52, and 100 becomes 104.
  if (points <= 96) return int(std::lround(points / 4)) * 4;
  return int(std::lround(points / 8)) * 8;
}

float ScreenPlacement::NativeOr(float k) { return std::fabs(k - 1) < 0.04f ? 1.0f : k; }

TextScale ScreenPlacement::TextAt(float points) {
  const int size = QuantizedTextSize(points);
  if (size <= 0) return {};
  // For 50 points the size is 52 and k about 0.96, near enough to be copied unscaled; for 42 it is
  // 44 and k stays about 0.95.
  return {size, NativeOr(points / float(size))};
}

int ScreenPlacement::WrapWidth(float boxWidth, int textWidth, float k) {
  // The wrap width is in the label's own pixels, hence the division by k: a text 240 wide at k
  // 1.25 covers 300, so a box of 100 wraps it at 80.
  return boxWidth > 0 && float(textWidth) * k > boxWidth + 1 ? int(boxWidth / k) : 0;
}

int ScreenPlacement::AlignIndex(TextAlign align) {
  return align == TextAlign::Left ? 0 : align == TextAlign::Right ? 2 : 1;
}

Vec2 ScreenPlacement::UiTextAt(const UiPlace& at, float w, float h, int align) {
  float x = at.x + (at.w - w) / 2;
  if (align == 0) x = at.x;
  if (align == 2) x = at.x + at.w - w;
  return {std::round(x), std::round(at.y + (at.h - h) / 2)};
}

}  // namespace eg
