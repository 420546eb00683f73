#include "art/PieceArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "image/GlyphRasterizer.h"
#include "image/Sdf.h"

namespace eg {
namespace {

constexpr char32_t kKnightGlyph = 0x265E;
// Filled glyphs by piece code; 0 where the piece is drawn by hand.
constexpr std::array<char32_t, 8> kGlyphs = {0x265F, 0x265C, kKnightGlyph, 0x265D,
                                             0x265B, 0x265A, 0, 0};
// Heights as a share of the canvas: pawns small, kings tall.
constexpr std::array<float, 8> kHeights = {0.64f, 0.72f, 0.76f, 0.78f, 0.80f, 0.82f, 0.78f, 0.84f};
constexpr float kMaxWidth = 0.76f;

struct Style {
  Rgba top, bottom, outline;
};

Style StyleFor(const std::string& art, bool dark) {
  if (art == "royal")
    return dark ? Style{{0.40f, 0.24f, 0.66f, 1}, {0.17f, 0.07f, 0.33f, 1}, {1.0f, 0.84f, 0.42f, 1}}
                : Style{{1.0f, 0.90f, 0.50f, 1}, {0.86f, 0.60f, 0.16f, 1}, {0.33f, 0.18f, 0.05f, 1}};
  if (art == "contrast")  // luminance far apart, not only hue
    return dark ? Style{{0.10f, 0.10f, 0.10f, 1}, {0.0f, 0.0f, 0.0f, 1}, {1, 1, 1, 1}}
                : Style{{1, 1, 1, 1}, {0.90f, 0.90f, 0.90f, 1}, {0, 0, 0, 1}};
  return dark ? Style{{0.33f, 0.27f, 0.24f, 1}, {0.12f, 0.10f, 0.09f, 1}, {0.86f, 0.79f, 0.66f, 1}}
              : Style{{1.0f, 0.97f, 0.90f, 1}, {0.85f, 0.78f, 0.65f, 1}, {0.22f, 0.15f, 0.10f, 1}};
}

struct Source {
  AlphaMask body, details;
};

Source FromGlyph(const AlphaMask& ink) {
  Source s{ink.Filled(), {}};
  s.details = s.body;
  s.details.Subtract(ink);
  return s;
}

// An elephant's head and chest on a pedestal, facing left like the knight.
Source Elephant() {
  constexpr int kN = 200;
  const Rgba white{1, 1, 1, 1};
  Pixmap body(kN, kN), lines(kN, kN);
  body.Shape(white, [](float x, float y) { return sdf::RoundBox(x, y, 38, 168, 162, 194, 7); });
  const std::vector<Vec2> chest = {{86, 172}, {152, 172}, {162, 118}, {120, 98}, {90, 110}};
  body.Shape(white, [&](float x, float y) { return sdf::Polygon(x, y, chest); });
  body.Circle(white, 134, 86, 40);  // the ear, behind the head
  body.Circle(white, 92, 74, 40);   // the head
  // The trunk hangs down and curls forward at its tip.
  const std::array<Vec2, 5> trunk = {{{66, 84}, {50, 110}, {40, 136}, {38, 154}, {52, 164}}};
  for (size_t i = 0; i + 1 < trunk.size(); ++i)
    body.Line(white, trunk[i].x, trunk[i].y, trunk[i + 1].x, trunk[i + 1].y, 26 - 3 * float(i));
  lines.Circle(white, 84, 64, 6);  // eye
  lines.Shape(white, [](float x, float y) {  // the ear's fold
    return sdf::Intersect(sdf::Ring(x, y, 134, 88, 27, 5), 116 - x);
  });
  lines.Line(white, 84, 102, 64, 126, 10);  // tusk
  for (float y : {118.0f, 132.0f, 146.0f}) lines.Line(white, 30, y, 52, y + 3, 3.5f);  // trunk folds
  Source s{body.Alpha(), lines.Alpha()};
  s.details.Multiply(s.body);
  return s;
}

// A knight wearing a crown: the queen's power on the knight's leap.
Source Amazon(const AlphaMask& knight) {
  const int kw = knight.Width(), kh = knight.Height();
  const int extra = int(float(kh) * 0.34f);
  const int w = kw, h = kh + extra;
  AlphaMask ink = knight.Placed(w, h, 0, extra);
  // The crown sits over the highest point of the head.
  int topX = w / 2;
  for (int y = 0, found = 0; y < h && !found; ++y)
    for (int x = 0; x < w; ++x)
      if (ink.At(x, y) > 0.5f) {
        topX = x, found = 1;
        break;
      }
  const float cx = std::clamp(float(topX) + 0.06f * float(kw), 0.3f * float(kw), 0.7f * float(kw));
  const float base = float(extra) + 0.10f * float(kh), top = 0.02f * float(kh);
  const float half = 0.26f * float(kw);
  const std::vector<Vec2> crown = {
      {cx - half, base},           {cx - half, top + 0.08f * float(kh)}, {cx - half * 0.5f, base - 0.14f * float(kh)},
      {cx, top},                   {cx + half * 0.5f, base - 0.14f * float(kh)}, {cx + half, top + 0.08f * float(kh)},
      {cx + half, base}};
  Pixmap extraInk(w, h), band(w, h);
  const Rgba white{1, 1, 1, 1};
  extraInk.Shape(white, [&](float x, float y) { return sdf::Polygon(x, y, crown); });
  for (const Vec2& tip : {crown[1], crown[3], crown[5]}) extraInk.Circle(white, tip.x, tip.y, 0.045f * float(kh));
  band.Line(white, cx - half * 0.8f, base - 0.045f * float(kh), cx + half * 0.8f, base - 0.045f * float(kh),
            0.03f * float(kh));
  Source s = FromGlyph(ink);
  s.body.Max(extraInk.Alpha());
  AlphaMask bandMask = band.Alpha();
  s.details.Max(bandMask);
  return s;
}

Source SourceFor(int code, GlyphRasterizer& glyphs) {
  if (code == 6) return Elephant();
  if (code == 7) return Amazon(glyphs.Glyph(kKnightGlyph));
  return FromGlyph(glyphs.Glyph(kGlyphs[size_t(code)]));
}

}  // namespace

PieceArt::Silhouette PieceArt::Shape(int code, int size, float base, float scale,
                                     GlyphRasterizer& glyphs) {
  code = std::clamp(code, 0, 7);
  Silhouette s;
  const Source src = SourceFor(code, glyphs);
  if (src.body.Empty()) {
    s.body = s.details = AlphaMask(size, size);
    return s;
  }
  const float boxH = kHeights[size_t(code)] * float(size) * scale;
  const float boxW = kMaxWidth * float(size) * scale;
  const float fit = std::min(boxW / float(src.body.Width()), boxH / float(src.body.Height()));
  const float h = float(src.body.Height()) * fit;
  const float cx = float(size) / 2, cy = base - h / 2;
  s.body = src.body.FitInto(size, size, cx, cy, boxW, boxH);
  s.details = src.details.Empty() ? AlphaMask(size, size)
                                  : src.details.Placed(src.body.Width(), src.body.Height(), 0, 0)
                                        .FitInto(size, size, cx, cy, boxW, boxH);
  return s;
}

Pixmap PieceArt::Draw(const std::string& art, bool dark, int code, GlyphRasterizer& glyphs) {
  const int n = kSize;
  const float fn = float(n);
  const Style st = StyleFor(art, dark);
  const Silhouette s = Shape(code, n, 0.90f * fn, 1.0f, glyphs);
  Pixmap p(n, n);
  p.PaintMask(s.body, [&](float x, float y) {
    Rgba c = Rgba::Lerp(st.top, st.bottom, std::clamp((y - 0.1f * fn) / (0.8f * fn), 0.0f, 1.0f));
    const float light = 1 + 0.10f * (0.5f - x / fn);  // lit from the left
    return Rgba{std::min(c.r * light, 1.0f), std::min(c.g * light, 1.0f), std::min(c.b * light, 1.0f), 1};
  });
  p.Mask(s.details, st.outline);
  // A light rim as wide as a dark one would fill a dark queen's narrow gaps
  // and make it read as light: the opponent's rim is thinner.
  const float rim = (dark ? 0.022f : 0.034f) * fn;
  p.OutlineAndShadow(rim, st.outline, 0.02f * fn, 0.035f * fn, int(0.05f * fn), 0.45f);
  return p;
}

}  // namespace eg
