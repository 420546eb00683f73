/*
 * Paints one icon for each item kind. Draw sorts the kind number into ranges or named types and
 * calls one painter on a fresh Pixmap. For boots and gears, FamilyOf splits the number into a
 * theme and a size, which set colours, scale and emblem, and SizeMark then shows the size.
 * Painters lay shapes from back to front and then call OutlineAndShadow; marks that should not get
 * that outline, such as pips and some sparkles, are painted after it. Coordinates run right and
 * down, mostly as fractions of kN.
 */
#include "art/ItemArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/PieceArt.h"
#include "types/CollectableType.h"
#include "image/GlyphRasterizer.h"
#include "image/Sdf.h"

namespace eg {
namespace {

constexpr float kN = float(ItemArt::kSize);
constexpr float kPi = std::numbers::pi_v<float>;

const Rgba kIce{0.55f, 0.85f, 1.0f, 1};
const Rgba kIceDeep{0.20f, 0.55f, 0.90f, 1};
const Rgba kFire{1.0f, 0.55f, 0.15f, 1};
const Rgba kFireDeep{0.85f, 0.22f, 0.08f, 1};
const Rgba kGold{1.0f, 0.82f, 0.25f, 1};
const Rgba kGoldDeep{0.78f, 0.52f, 0.08f, 1};
const Rgba kOutline{0.10f, 0.08f, 0.12f, 1};

enum class Theme { Freeze, Warm };

// The item family and its size: 0 small, 1 medium, 2 big, 3 gold.
struct Family {
  Theme theme;
  int size;
};

// Holds for kinds 0 to 15, where blocks of four alternate between Freeze and Warm. Kind 13 gives
// 13 / 4 = 3, which is odd and so Warm, and 13 % 4 = 1, which is medium.
Family FamilyOf(int kind) { return {(kind / 4) % 2 == 0 ? Theme::Freeze : Theme::Warm, kind % 4}; }

// Sizes of 2 and above are drawn at full scale. Bombs use this as well, with sizes 0 to 2.
float SizeScale(int size) { return size == 0 ? 0.74f : size == 1 ? 0.87f : 1.0f; }

// Points of a unit-box polygon scaled about the centre.
std::vector<Vec2> Scaled(std::vector<Vec2> pts, float s, float dx = 0, float dy = 0) {
  // The shift is added after scaling, so it moves all sizes by the same distance. With s = 0.74
  // and no shift, x = 0.88 becomes 0.5 + 0.38 * 0.74 = 0.781, or about pixel 100.
  for (Vec2& v : pts) v = {(0.5f + (v.x - 0.5f) * s + dx) * kN, (0.5f + (v.y - 0.5f) * s + dy) * kN};
  return pts;
}

void Snowflake(Pixmap& p, float cx, float cy, float r, Rgba c, float width) {
  // Three lines through the centre make the six arms.
  for (int k = 0; k < 3; ++k) {
    const float a = float(k) * kPi / 3 + kPi / 2;
    const float dx = std::cos(a) * r, dy = std::sin(a) * r;
    p.Line(c, cx - dx, cy - dy, cx + dx, cy + dy, width);
    for (float side : {-1.0f, 1.0f}) {  // little branches near each tip
      const float bx = cx + side * dx * 0.6f, by = cy + side * dy * 0.6f;
      for (float turn : {-0.6f, 0.6f}) {
        // On the far end of a line the direction is turned by half a circle, so the branches there
        // point outward too and not back to the centre.
        const float ba = a + turn + (side < 0 ? kPi : 0);
        p.Line(c, bx, by, bx + std::cos(ba) * r * 0.35f, by + std::sin(ba) * r * 0.35f, width * 0.8f);
      }
    }
  }
}

// A drop: a circle at the bottom merging into a point at the top.
float Drop(float x, float y, float cx, float by, float r, float h) {
  // The triangle's lower corners lie about 0.98 r from the circle's centre, just inside it, so the
  // outline has no gap where the parts meet. The tip leans right by 0.15 r.
  const std::vector<Vec2> tip = {{cx - r * 0.95f, by - r * 0.25f}, {cx + r * 0.15f, by - h}, {cx + r * 0.95f, by - r * 0.25f}};
  return sdf::Union(sdf::Circle(x, y, cx, by, r), sdf::Polygon(x, y, tip));
}

// Three tongues of flame, the middle one tallest.
void Flame(Pixmap& p, float cx, float cy, float h, Rgba outer, Rgba inner) {
  // All parts derive from h, so a flame scales as a whole. It reaches from 0.58 h above cy to 0.46
  // h below it, which puts cy near its middle.
  const float by = cy + h * 0.20f, r = h * 0.26f;
  p.Shape(outer, [=](float x, float y) {
    return sdf::Union(Drop(x, y, cx, by, r, h * 0.78f),
                      sdf::Union(Drop(x, y, cx - r * 0.8f, by + r * 0.25f, r * 0.6f, h * 0.5f),
                                 Drop(x, y, cx + r * 0.8f, by + r * 0.25f, r * 0.6f, h * 0.55f)));
  });
  // The inner drop starts lower and is smaller than the middle tongue, so it stays within it and
  // leaves a border of the outer colour.
  p.Shape(inner, [=](float x, float y) { return Drop(x, y, cx, by + r * 0.3f, r * 0.55f, h * 0.45f); });
}

void Pips(Pixmap& p, int count, Rgba c) {
  const float r = 0.05f * kN, gap = 0.14f * kN, y = 0.90f * kN;
  // Centres the row for any count. Three pips sit at about x = 46, 64 and 82.
  const float x0 = kN / 2 - gap * float(count - 1) / 2;
  for (int i = 0; i < count; ++i) {
    const float x = x0 + gap * float(i);
    // Pips are painted after the icon's outline, so they bring their own dark rim. With the rim a
    // pip is 16.8 pixels wide and the gap is 17.9, so neighbours do not touch.
    p.Circle(kOutline, x, y, r + 2);
    p.Circle(c, x, y, r);
  }
}

void Sparkle(Pixmap& p, float cx, float cy, float r) {
  std::vector<Vec2> star;
  for (int k = 0; k < 8; ++k) {
    // Long and short radii alternate over eight vertices, which gives a star with four points.
    const float a = float(k) * kPi / 4, rr = k % 2 ? r * 0.3f : r;
    star.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  p.Shape({1, 1, 0.85f, 1}, [&](float x, float y) { return sdf::Polygon(x, y, star); });
}

void SizeMark(Pixmap& p, const Family& f) {
  // Gold gets two sparkles in place of pips; the other sizes get one to three pips in the colour
  // of their theme.
  if (f.size == 3) {
    Sparkle(p, 0.80f * kN, 0.18f * kN, 0.13f * kN);
    Sparkle(p, 0.20f * kN, 0.70f * kN, 0.08f * kN);
  } else {
    Pips(p, f.size + 1, f.theme == Theme::Freeze ? kIce : kFire);
  }
}

void Boots(Pixmap& p, int kind) {
  const Family f = FamilyOf(kind);
  const float s = f.size == 3 ? 1.0f : SizeScale(f.size);
  const Rgba main = f.size == 3 ? kGold : f.theme == Theme::Freeze ? kIce : kFire;
  const Rgba deep = f.size == 3 ? kGoldDeep : f.theme == Theme::Freeze ? kIceDeep : kFireDeep;
  // Lifts the boot to leave room for the pips: at full size the sole ends at 0.76 of the height,
  // and the pips are centred at 0.90.
  const float dy = -0.05f;
  const auto boot = Scaled({{0.30f, 0.14f}, {0.60f, 0.14f}, {0.60f, 0.52f}, {0.80f, 0.58f}, {0.88f, 0.66f},
                            {0.88f, 0.76f}, {0.26f, 0.76f}, {0.28f, 0.52f}},
                           s, 0, dy);
  // The colour runs from main at 0.15 of the image height to deep at 0.85. These limits belong to
  // the image and not to the boot, so a small boot shows a narrower span of the blend.
  p.PaintShape([&](float x, float y) { return sdf::Polygon(x, y, boot); },
               [&](float, float y) { return Rgba::Lerp(main, deep, std::clamp((y / kN - 0.15f) / 0.7f, 0.0f, 1.0f)); });
  const auto cuff = Scaled({{0.27f, 0.12f}, {0.63f, 0.12f}, {0.63f, 0.22f}, {0.27f, 0.22f}}, s, 0, dy);
  // Gold boots keep the colour of their kind on the cuff, so the two gold pairs differ at a glance.
  const Rgba cuffColor = f.size != 3 ? Rgba{1, 1, 1, 0.9f} : f.theme == Theme::Freeze ? kIceDeep : kFireDeep;
  p.Shape(cuffColor, [&](float x, float y) { return sdf::Polygon(x, y, cuff) - 1.5f; });
  const auto sole = Scaled({{0.25f, 0.74f}, {0.89f, 0.74f}, {0.89f, 0.81f}, {0.25f, 0.81f}}, s, 0, dy);
  p.Shape(kOutline, [&](float x, float y) { return sdf::Polygon(x, y, sole); });
  // The same mapping as in Scaled, applied to the single point (0.44, 0.40) on the shaft. If one
  // changes, the other must follow, or the emblem slides off the boot as the size changes.
  const float mx = (0.5f + (0.44f - 0.5f) * s) * kN, my = (0.5f + (0.40f - 0.5f) * s + dy) * kN;
  if (f.theme == Theme::Freeze)
    Snowflake(p, mx, my, 0.11f * kN * s, {1, 1, 1, 1}, 0.025f * kN);
  else
    Flame(p, mx, my, 0.26f * kN * s, {1.0f, 0.88f, 0.35f, 1}, {1, 1, 0.88f, 1});
  // The outline goes on before the size mark, so that the pips or sparkles are not outlined with
  // the boot.
  p.OutlineAndShadow(0.028f * kN, kOutline, 2, 4, 4, 0.4f);
  SizeMark(p, f);
}

void Gears(Pixmap& p, int kind) {
  const Family f = FamilyOf(kind);
  const float s = f.size == 3 ? 1.0f : SizeScale(f.size);
  const Rgba main = f.size == 3 ? kGold : f.theme == Theme::Freeze ? kIce : kFire;
  const Rgba deep = f.size == 3 ? kGoldDeep : f.theme == Theme::Freeze ? kIceDeep : kFireDeep;
  // The centre sits above the middle so that even the full-size gear, reaching down to 0.44 + 0.39
  // = 0.83 of the height, stays above the row of pips.
  const float cx = kN / 2, cy = 0.44f * kN;
  p.PaintShape([=](float x, float y) { return sdf::Gear(x, y, cx, cy, 0.29f * kN * s, 0.39f * kN * s, 8, 0.0f); },
               [&](float x, float y) {
                 // A diagonal blend, 0.5 at the gear's centre, turning to deep towards the lower
                 // right.
                 const float t = std::clamp(((x - cx) + (y - cy)) / (0.8f * kN) + 0.5f, 0.0f, 1.0f);
                 return Rgba::Lerp(main, deep, t);
               });
  // Both gold gears have the same body colour, so the ring carries the theme, as the cuff does on
  // gold boots.
  const Rgba ring = f.size != 3 ? deep : f.theme == Theme::Freeze ? kIceDeep : kFireDeep;
  p.Shape(ring, [=](float x, float y) { return sdf::Ring(x, y, cx, cy, 0.22f * kN * s, 0.06f * kN); });
  if (f.theme == Theme::Freeze)
    Snowflake(p, cx, cy, 0.14f * kN * s, {1, 1, 1, 1}, 0.028f * kN);
  else
    Flame(p, cx, cy - 0.02f * kN, 0.30f * kN * s, {1.0f, 0.88f, 0.35f, 1}, {1, 1, 0.88f, 1});
  p.OutlineAndShadow(0.028f * kN, kOutline, 2, 4, 4, 0.4f);
  SizeMark(p, f);
}

void Bomb(Pixmap& p, int size) {
  const float s = SizeScale(size);
  // A smaller bomb is set a little lower: at s = 0.74 the centre drops by about 2.7 pixels.
  const float r = 0.30f * kN * s, cx = 0.48f * kN, cy = 0.50f * kN + (1 - s) * 0.08f * kN;
  p.PaintShape([=](float x, float y) { return sdf::Circle(x, y, cx, cy, r); }, [=](float x, float y) {
    // The light spot is centred up and to the left. The farthest point of the disc is about 1.49 r
    // from it, which gives d = 0.93, so the darkest colour is never quite reached.
    const float d = std::hypot(x - (cx - r * 0.35f), y - (cy - r * 0.35f)) / (r * 1.6f);
    return Rgba::Lerp({0.42f, 0.44f, 0.52f, 1}, {0.08f, 0.08f, 0.12f, 1}, std::clamp(d, 0.0f, 1.0f));
  });
  // The cap's place follows the radius, about 0.97 r from the centre, so it sits on the rim at
  // every size. The cap itself and the length of the fuse do not scale.
  const float capX = cx + r * 0.55f, capY = cy - r * 0.80f;
  p.Shape({0.35f, 0.35f, 0.40f, 1}, [=](float x, float y) { return sdf::RoundBox(x, y, capX - 8, capY - 6, capX + 8, capY + 6, 2); });
  const float fx = capX + 0.12f * kN, fy = capY - 0.12f * kN;
  p.Line({0.75f, 0.60f, 0.40f, 1}, capX, capY - 4, fx, fy, 3.5f);
  p.Circle({1, 1, 1, 0.45f}, cx - r * 0.4f, cy - r * 0.4f, r * 0.18f);
  p.OutlineAndShadow(0.028f * kN, kOutline, 2, 4, 4, 0.4f);
  // The spark and the pips follow the outline step so that the glow gets no dark border.
  Sparkle(p, fx, fy, 0.11f * kN);
  p.Circle({1.0f, 0.55f, 0.1f, 1}, fx, fy, 3.5f);
  Pips(p, size + 1, {1.0f, 0.45f, 0.25f, 1});
}

void Wheel(Pixmap& p) {
  const float cx = kN / 2, cy = kN / 2, r = 0.36f * kN;
  p.Shape({0.22f, 0.20f, 0.22f, 1}, [=](float x, float y) { return sdf::Ring(x, y, cx, cy, r - 0.04f * kN, 0.09f * kN); });
  p.Shape({0.80f, 0.56f, 0.30f, 1}, [=](float x, float y) { return sdf::Ring(x, y, cx, cy, r - 0.11f * kN, 0.05f * kN); });
  for (int k = 0; k < 6; ++k) {
    const float a = float(k) * kPi / 3;
    // The spokes end at 0.24 * kN, within the wooden ring centred on 0.25 * kN, so they meet it
    // without a gap. The hub is painted afterwards and covers their crossing.
    const float ex = cx + std::cos(a) * (r - 0.12f * kN), ey = cy + std::sin(a) * (r - 0.12f * kN);
    p.Line({0.80f, 0.56f, 0.30f, 1}, cx, cy, ex, ey, 0.04f * kN);
  }
  p.Circle({0.55f, 0.36f, 0.18f, 1}, cx, cy, 0.08f * kN);
  p.OutlineAndShadow(0.025f * kN, kOutline, 2, 4, 4, 0.4f);
}

void AdBadge(Pixmap& p, GlyphRasterizer& glyphs) {
  p.PaintShape([](float x, float y) { return sdf::RoundBox(x, y, 0.10f * kN, 0.24f * kN, 0.90f * kN, 0.76f * kN, 0.12f * kN); },
               [](float, float y) { return Rgba::Lerp({0.35f, 0.80f, 0.40f, 1}, {0.12f, 0.55f, 0.22f, 1}, y / kN); });
  const std::vector<Vec2> play = {{0.20f * kN, 0.36f * kN}, {0.40f * kN, 0.50f * kN}, {0.20f * kN, 0.64f * kN}};
  // Adding 1.5 shrinks the triangle by that many pixels on each side.
  p.Shape({1, 1, 1, 1}, [&](float x, float y) { return sdf::Polygon(x, y, play) + 1.5f; });
  const AlphaMask word = glyphs.Text("AD", true).FitInto(ItemArt::kSize, ItemArt::kSize, 0.64f * kN, 0.50f * kN, 0.40f * kN, 0.30f * kN);
  p.Mask(word, {1, 1, 1, 1});
  p.OutlineAndShadow(0.025f * kN, kOutline, 2, 4, 4, 0.4f);
}

void Coin(Pixmap& p) {
  const float cx = kN / 2, cy = kN / 2, r = 0.38f * kN;
  p.Circle(kGoldDeep, cx, cy, r);
  p.PaintShape([=](float x, float y) { return sdf::Circle(x, y, cx, cy, r * 0.82f); },
               [=](float x, float y) { return Rgba::Lerp({1.0f, 0.93f, 0.55f, 1}, kGold, std::clamp((x + y) / (2 * kN), 0.0f, 1.0f)); });
  std::vector<Vec2> star;
  for (int k = 0; k < 10; ++k) {
    // Starting at minus a quarter turn makes one of the five tips point straight up.
    const float a = -kPi / 2 + float(k) * kPi / 5, rr = k % 2 ? r * 0.22f : r * 0.50f;
    star.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  p.Shape(kGoldDeep, [&](float x, float y) { return sdf::Polygon(x, y, star); });
  // Adding 10 to the distance lifts the thin ring's values above zero, which removes it wherever x
  // + y is 0.8 * kN or more. What is left is a shine on the upper left.
  p.Shape({1, 1, 1, 0.5f}, [=](float x, float y) { return sdf::Ring(x, y, cx - 4, cy - 4, r * 0.66f, 2.5f) + (x + y < kN * 0.8f ? 0 : 10); });
  p.OutlineAndShadow(0.025f * kN, kOutline, 2, 4, 4, 0.4f);
}

void Gem(Pixmap& p) {
  const std::vector<Vec2> outline = {{0.32f * kN, 0.22f * kN}, {0.68f * kN, 0.22f * kN}, {0.86f * kN, 0.40f * kN},
                                     {0.50f * kN, 0.86f * kN}, {0.14f * kN, 0.40f * kN}};
  // This base shows wherever the facets painted next leave it bare, so it acts as the middle red.
  // The facets share corners on the line y = 0.40 * kN and so join up.
  p.Shape({0.80f, 0.06f, 0.18f, 1}, [&](float x, float y) { return sdf::Polygon(x, y, outline); });
  const std::vector<Vec2> table = {{0.36f * kN, 0.24f * kN}, {0.64f * kN, 0.24f * kN}, {0.72f * kN, 0.40f * kN}, {0.28f * kN, 0.40f * kN}};
  p.Shape({1.0f, 0.40f, 0.50f, 1}, [&](float x, float y) { return sdf::Polygon(x, y, table); });
  const std::vector<Vec2> facet = {{0.28f * kN, 0.40f * kN}, {0.50f * kN, 0.40f * kN}, {0.50f * kN, 0.84f * kN}};
  p.Shape({0.95f, 0.20f, 0.30f, 1}, [&](float x, float y) { return sdf::Polygon(x, y, facet); });
  const std::vector<Vec2> shadow = {{0.72f * kN, 0.40f * kN}, {0.86f * kN, 0.40f * kN}, {0.50f * kN, 0.86f * kN}};
  p.Shape({0.55f, 0.02f, 0.12f, 1}, [&](float x, float y) { return sdf::Polygon(x, y, shadow); });
  Sparkle(p, 0.40f * kN, 0.30f * kN, 0.07f * kN);
  p.OutlineAndShadow(0.025f * kN, kOutline, 2, 4, 4, 0.4f);
}

void Swirl(Pixmap& p) {
  const float cx = kN / 2, cy = 0.54f * kN;
  const Rgba a{0.62f, 0.32f, 0.98f, 1}, b{0.35f, 0.90f, 1.0f, 1};
  const int steps = 48;
  for (int i = 0; i < steps; ++i) {  // a spiral of short strokes
    const float t0 = float(i) / float(steps), t1 = float(i + 1) / float(steps);
    const float r0 = 0.05f * kN + t0 * 0.28f * kN, r1 = 0.05f * kN + t1 * 0.28f * kN;
    // Two full turns over 48 strokes, 15 degrees each. A stroke ends where the next begins, so the
    // spiral has no breaks while its colour goes from cyan at the centre to violet.
    const float a0 = t0 * 4 * kPi, a1 = t1 * 4 * kPi;
    const Rgba c = Rgba::Lerp(b, a, t0);
    p.Line(c, cx + std::cos(a0) * r0, cy + std::sin(a0) * r0, cx + std::cos(a1) * r1,
           cy + std::sin(a1) * r1, 0.05f * kN);
  }
  const std::vector<Vec2> arrow = {{0.50f * kN, 0.04f * kN}, {0.66f * kN, 0.20f * kN}, {0.34f * kN, 0.20f * kN}};
  p.Shape({1, 1, 1, 1}, [&](float x, float y) { return sdf::Polygon(x, y, arrow); });
  p.OutlineAndShadow(0.025f * kN, kOutline, 2, 4, 4, 0.4f);
}

// A piece on a round token: the item that makes that piece.
void PieceToken(Pixmap& p, int code, GlyphRasterizer& glyphs) {
  const float cx = kN / 2, cy = kN / 2, r = 0.42f * kN;
  const Rgba token{0.96f, 0.91f, 0.78f, 1}, rim{0.55f, 0.38f, 0.22f, 1}, ink{0.20f, 0.14f, 0.10f, 1};
  p.Circle(rim, cx, cy, r);
  p.Circle(token, cx, cy, r * 0.88f);
  const PieceArt::Silhouette s = PieceArt::Shape(code, ItemArt::kSize, 0.82f * kN, 0.78f, glyphs);
  p.Mask(s.body, ink);
  // Details go on after the body, in the token's own colour, so they look like cuts through the
  // dark piece.
  p.Mask(s.details, token);
  p.OutlineAndShadow(0.02f * kN, kOutline, 2, 4, 4, 0.4f);
}

void Nothing(Pixmap& p) {
  const float cx = kN / 2, cy = kN / 2, r = 0.34f * kN;
  p.Shape({0.6f, 0.6f, 0.62f, 1}, [=](float x, float y) { return sdf::Ring(x, y, cx, cy, r, 0.06f * kN); });
  // The slash ends about 0.99 r from the centre, so both ends run into the ring.
  p.Line({0.6f, 0.6f, 0.62f, 1}, cx - r * 0.7f, cy + r * 0.7f, cx + r * 0.7f, cy - r * 0.7f, 0.06f * kN);
}

}  // namespace

Pixmap ItemArt::Draw(int kind, GlyphRasterizer& glyphs) {
  Pixmap p(kSize, kSize);
  const auto type = CollectableType(kind);
  // The order of these ranges matters to FamilyOf: gears start at 8, a multiple of eight, so their
  // first four are Freeze just as with boots.
  if (kind >= 0 && kind <= 7) {
    Boots(p, kind);
  } else if (kind >= 8 && kind <= 15) {
    Gears(p, kind);
  } else if (kind >= 16 && kind <= 18) {
    // Kinds 16 to 18 become sizes 0 to 2, and so one to three pips.
    Bomb(p, kind - 16);
  } else if (type == CollectableType::Roll) {
    Wheel(p);
  } else if (type == CollectableType::Ad) {
    AdBadge(p, glyphs);
  } else if (type == CollectableType::Gold) {
    Coin(p);
  } else if (type == CollectableType::Ruby) {
    Gem(p);
  } else if (type == CollectableType::Teleport) {
    Swirl(p);
  } else if (IsPieceKind(type)) {
    PieceToken(p, int(PieceTypeOf(type)), glyphs);
  } else {
    Nothing(p);
  }
  return p;
}

}  // namespace eg
