/*
 * Draws a chess piece by turning its code into coverage masks and then colouring them. Shape picks
 * and fits the glyph and, for codes 6 and 7, places a badge with its symbol; Draw paints these in
 * the style's colours, back to front, and adds the outline and shadow at the end. Lengths are
 * shares of the canvas, so Shape works at other sizes than Draw's.
 */
#include "platform/sdl/PieceArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/sdl/GlyphRasterizer.h"
#include "platform/sdl/Sdf.h"

namespace eg {
namespace {

// Filled glyphs by piece code; the elephant stands on a rook, the amazon on a queen.
constexpr std::array<char32_t, 8> kGlyphs = {0x265F, 0x265C, 0x265E, 0x265D,
                                             0x265B, 0x265A, 0x265C, 0x265B};
// Heights as a share of the canvas: pawns small, kings tall.
constexpr std::array<float, 8> kHeights = {0.64f, 0.72f, 0.76f, 0.78f, 0.80f, 0.82f, 0.72f, 0.80f};
constexpr float kMaxWidth = 0.76f;

struct Style {
  Rgba top, bottom, outline;
};

// An art name other than the two tested gets the last pair of styles.
Style StyleFor(const std::string& art, bool dark) {
  if (art == "royal")
    return dark ? Style{{0.58f, 0.38f, 0.88f, 1}, {0.27f, 0.13f, 0.50f, 1}, {1.0f, 0.84f, 0.42f, 1}}
                : Style{{1.0f, 0.90f, 0.50f, 1}, {0.86f, 0.60f, 0.16f, 1}, {0.33f, 0.18f, 0.05f, 1}};
  if (art == "contrast")  // luminance far apart, not only hue
    return dark ? Style{{0.10f, 0.10f, 0.10f, 1}, {0.0f, 0.0f, 0.0f, 1}, {1, 1, 1, 1}}
                : Style{{1, 1, 1, 1}, {0.90f, 0.90f, 0.90f, 1}, {0, 0, 0, 1}};
  return dark ? Style{{0.33f, 0.27f, 0.24f, 1}, {0.12f, 0.10f, 0.09f, 1}, {0.86f, 0.79f, 0.66f, 1}}
              : Style{{1.0f, 0.97f, 0.90f, 1}, {0.85f, 0.78f, 0.65f, 1}, {0.22f, 0.15f, 0.10f, 1}};
}

// A tusk: a curved stroke tapering to a point.
AlphaMask TuskSymbol(int size, float cx, float cy, float r) {
  Pixmap p(size, size);
  const float x0 = cx - 0.50f * r, y0 = cy + 0.30f * r;  // root
  const float x1 = cx + 0.40f * r, y1 = cy + 0.50f * r;  // bend
  const float x2 = cx + 0.45f * r, y2 = cy - 0.55f * r;  // tip
  constexpr int kSteps = 14;
  float px = x0, py = y0;
  for (int i = 1; i <= kSteps; ++i) {
    const float t = float(i) / kSteps, u = 1 - t;
    // A quadratic curve: the bend only pulls the stroke towards itself, which passes through root
    // and tip.
    const float x = u * u * x0 + 2 * u * t * x1 + t * t * x2;
    const float y = u * u * y0 + 2 * u * t * y1 + t * t * y2;
    p.Line({1, 1, 1, 1}, px, py, x, y, r * (0.42f - 0.36f * t));
    px = x, py = y;
  }
  return p.Alpha();
}

}  // namespace

PieceArt::Silhouette PieceArt::Shape(int code, int size, float base, float scale,
                                     GlyphRasterizer& glyphs) {
  // Keeps the table lookups in range: -1 is drawn as 0, and 9 as 7.
  code = std::clamp(code, 0, 7);
  Silhouette s;
  const AlphaMask& ink = glyphs.Glyph(kGlyphs[size_t(code)]);
  const float boxH = kHeights[size_t(code)] * float(size) * scale;
  const float boxW = kMaxWidth * float(size) * scale;
  if (!ink.Empty()) {
    // The tighter side decides the scale, so a wide glyph ends up lower than boxH and must be
    // centred by its real height to stand on the base. For a king on 160 pixels the box is 121.6 ×
    // 131.2; ink of 200 × 200 scales by 0.608 to a height of 121.6, where centring by boxH would
    // lift it 4.8 pixels.
    const float fit = std::min(boxW / float(ink.Width()), boxH / float(ink.Height()));
    const float h = float(ink.Height()) * fit;
    s.body = ink.FitInto(size, size, float(size) / 2, base - h / 2, boxW, boxH);
  } else {
    s.body = AlphaMask(size, size);
  }
  if (code >= 6) {
    s.hasBadge = true;
    // In Draw (size 160, base 144), code 6 gets radius 25.6 and centre (128, 48), so the badge
    // ends at x = 153.6, inside the canvas.
    s.badgeRadius = 0.16f * float(size) * scale;
    s.badgeX = float(size) / 2 + 0.30f * float(size) * scale;
    s.badgeY = base - boxH + 0.12f * float(size) * scale;
    const float r = s.badgeRadius;
    if (code == 6) {
      s.symbol = TuskSymbol(size, s.badgeX, s.badgeY, r);
    } else {
      const AlphaMask& knight = glyphs.Glyph(0x265E);
      s.symbol = knight.FitInto(size, size, s.badgeX, s.badgeY, 1.15f * r, 1.15f * r);
    }
  }
  return s;
}

Pixmap PieceArt::Draw(const std::string& art, bool dark, int code, GlyphRasterizer& glyphs) {
  const int n = kSize;
  const float fn = float(n);
  const Style st = StyleFor(art, dark);
  const Silhouette s = Shape(code, n, 0.90f * fn, 1.0f, glyphs);
  Pixmap p(n, n);
  p.PaintMask(s.body, [&](float x, float y) {
    // The gradient runs from y = 16 to y = 144 on 160 pixels and is flat beyond.
    Rgba c = Rgba::Lerp(st.top, st.bottom, std::clamp((y - 0.1f * fn) / (0.8f * fn), 0.0f, 1.0f));
    // From 1.05 at the left edge to 0.95 at the right; the clamp below is needed as some channels
    // already start at 1.
    const float light = 1 + 0.10f * (0.5f - x / fn);  // lit from the left
    return Rgba{std::min(c.r * light, 1.0f), std::min(c.g * light, 1.0f), std::min(c.b * light, 1.0f), 1};
  });
  if (s.hasBadge) {
    p.Shape(st.outline, [&](float x, float y) { return sdf::Circle(x, y, s.badgeX, s.badgeY, s.badgeRadius); });
    // The smaller disc leaves a fifth of the radius as a ring in the outline colour.
    p.Shape(st.top, [&](float x, float y) {
      return sdf::Circle(x, y, s.badgeX, s.badgeY, s.badgeRadius * 0.80f);
    });
    p.Mask(s.symbol, st.outline);
  }
  // Comes last so that the badge is part of the picture it works on.
  p.OutlineAndShadow(0.034f * fn, st.outline, 0.02f * fn, 0.035f * fn, int(0.05f * fn), 0.45f);
  return p;
}

}  // namespace eg
