/*
 * Paints effects, markers and interface images from formulas. Each painter fills a new Pixmap by
 * handing it a distance function, negative inside the shape, with a colour or a colour function.
 * Later shapes cover earlier ones, so the parts at the back come first. x runs right, y runs down,
 * and most sizes are fractions of kN, the side of the image. Effect, Marker and Ui choose a
 * painter by name, and they treat an unknown name differently. Ui and SliceFor both test for the
 * panel and button names, so the two must stay in step.
 */
#include "art/IconArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/ArtRandom.h"
#include "art/LookArt.h"
#include "image/Sdf.h"

namespace eg {
namespace {

constexpr float kN = float(IconArt::kSize);
constexpr float kPi = std::numbers::pi_v<float>;

// Vertices alternate between the outer and inner radius, starting with a tip at angle turn, in
// radians. With 8 points there are 16 vertices, 22.5 degrees apart.
std::vector<Vec2> Star(float cx, float cy, int points, float outer, float inner, float turn = 0) {
  std::vector<Vec2> v;
  for (int k = 0; k < points * 2; ++k) {
    const float a = turn + float(k) * kPi / float(points), r = k % 2 ? inner : outer;
    v.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return v;
}

void Radial(Pixmap& p, float cx, float cy, float r, Rgba inner, Rgba outer) {
  p.PaintShape([=](float x, float y) { return sdf::Circle(x, y, cx, cy, r); }, [=](float x, float y) {
    // Squaring t holds the inner colour longer: halfway out, only a quarter of the outer colour is
    // mixed in. The clamp covers samples that fall just past the radius. r must not be zero.
    const float t = std::clamp(std::hypot(x - cx, y - cy) / r, 0.0f, 1.0f);
    return Rgba::Lerp(inner, outer, t * t);
  });
}

void Snowflake(Pixmap& p, float cx, float cy, float r, Rgba c, float w) {
  for (int k = 0; k < 6; ++k) {
    // The quarter turn back makes the first arm point straight up.
    const float a = float(k) * kPi / 3 - kPi / 2;
    const float ex = cx + std::cos(a) * r, ey = cy + std::sin(a) * r;
    p.Line(c, cx, cy, ex, ey, w);
    const float bx = cx + std::cos(a) * r * 0.6f, by = cy + std::sin(a) * r * 0.6f;
    // Twigs leave each arm at 60% of its length, about 40 degrees to either side. They reach 0.6 +
    // 0.32 * cos(0.7), about 0.84 of the arm, so the arm's own tip stays the outermost point.
    for (float turn : {-0.7f, 0.7f}) {
      const float ba = a + turn;
      p.Line(c, bx, by, bx + std::cos(ba) * r * 0.32f, by + std::sin(ba) * r * 0.32f, w * 0.8f);
    }
  }
}

Pixmap Freeze() {
  Pixmap p(IconArt::kSize, IconArt::kSize);
  p.PaintShape([](float x, float y) { return sdf::RoundBox(x, y, 3, 3, kN - 3, kN - 3, 14); }, [](float x, float y) {
    const float edge = std::min({x, y, kN - x, kN - y});
    // Frost is 1 at the image border and falls to 0 about 28 pixels in (0.22 * 128). Alpha is
    // therefore 0.30 in the middle and between 0.57 and 0.75 at the border, depending on the
    // noise.
    const float frost = std::clamp(1 - edge / (0.22f * kN), 0.0f, 1.0f);
    const float n = ArtRandom::Noise(x / 9, y / 9, 17);
    return Rgba{0.70f + 0.3f * frost, 0.90f + 0.1f * frost, 1.0f, 0.30f + 0.45f * frost * (0.6f + 0.4f * n)};
  });
  Snowflake(p, kN / 2, kN / 2, 0.30f * kN, {1, 1, 1, 0.85f}, 0.045f * kN);
  return p;
}

Pixmap Warm() {
  Pixmap p(IconArt::kSize, IconArt::kSize);
  // The outer colour has zero alpha, so the halo fades out without a visible rim.
  Radial(p, kN / 2, kN / 2, 0.49f * kN, {1.0f, 0.62f, 0.20f, 0.60f}, {1.0f, 0.35f, 0.05f, 0.0f});
  auto drop = [](float x, float y, float cx, float by, float r, float h) {
    // The triangle's two lower corners lie about 0.98 r from the circle's centre, just inside it,
    // so the two parts join without a notch. The tip is shifted to the right, which makes the
    // flame lean.
    const std::vector<Vec2> tip = {{cx - r * 0.95f, by - r * 0.25f}, {cx + r * 0.25f, by - h}, {cx + r * 0.95f, by - r * 0.25f}};
    return sdf::Union(sdf::Circle(x, y, cx, by, r), sdf::Polygon(x, y, tip));
  };
  p.Shape({1.0f, 0.45f, 0.08f, 0.95f}, [&](float x, float y) { return drop(x, y, kN / 2, 0.62f * kN, 0.20f * kN, 0.50f * kN); });
  p.Shape({1.0f, 0.85f, 0.30f, 1}, [&](float x, float y) { return drop(x, y, kN / 2, 0.66f * kN, 0.11f * kN, 0.28f * kN); });
  return p;
}

Pixmap Explosion(bool big) {
  Pixmap p(IconArt::kSize, IconArt::kSize);
  const float c = kN / 2;
  if (big) {  // smoke puffs round a wide burst
    // The fixed seed gives the same puffs on each call. They are painted before the burst so that
    // they show only around it.
    ArtRandom rng(99);
    for (int k = 0; k < 9; ++k) {
      const float a = float(k) * 2 * kPi / 9 + rng.Range(-0.2f, 0.2f);
      const float r = rng.Range(0.30f, 0.36f) * kN;
      const float px = c + std::cos(a) * r, py = c + std::sin(a) * r;
      p.Circle({0.45f, 0.42f, 0.42f, 0.75f}, px, py, 0.12f * kN);
    }
  }
  const auto outer = Star(c, c, big ? 14 : 10, (big ? 0.46f : 0.44f) * kN, (big ? 0.30f : 0.24f) * kN, 0.1f);
  p.Shape(big ? Rgba{0.90f, 0.20f, 0.08f, 1} : Rgba{1.0f, 0.45f, 0.08f, 1}, [&](float x, float y) { return sdf::Polygon(x, y, outer); });
  // The different turn puts these tips close to the notches of the outer star. They are also
  // longer than those notches are deep (0.32 against 0.30 when big, 0.30 against 0.24 when small),
  // so yellow shows between the red rays.
  const auto inner = Star(c, c, big ? 14 : 10, (big ? 0.32f : 0.30f) * kN, (big ? 0.20f : 0.16f) * kN, 0.35f);
  p.Shape({1.0f, 0.80f, 0.20f, 1}, [&](float x, float y) { return sdf::Polygon(x, y, inner); });
  Radial(p, c, c, (big ? 0.17f : 0.13f) * kN, {1, 1, 0.92f, 1}, {1.0f, 0.90f, 0.45f, 0.6f});
  return p;
}

Pixmap Gear(float scale) {
  Pixmap p(IconArt::kSize, IconArt::kSize);
  const float c = kN / 2;
  // All the lengths take the same scale, so the gear keeps its proportions about the centre.
  p.Shape({1, 1, 1, 1}, [=](float x, float y) { return sdf::Gear(x, y, c, c, 0.30f * kN * scale, 0.42f * kN * scale, 8, 0.14f * kN * scale); });
  return p;
}

Pixmap Speaker() {
  Pixmap p(IconArt::kSize, IconArt::kSize);
  const std::vector<Vec2> cone = {{0.14f * kN, 0.38f * kN}, {0.30f * kN, 0.38f * kN}, {0.50f * kN, 0.18f * kN},
                                  {0.50f * kN, 0.82f * kN}, {0.30f * kN, 0.62f * kN}, {0.14f * kN, 0.62f * kN}};
  // Subtracting 1 from the distance grows the cone by one pixel all round.
  p.Shape({1, 1, 1, 1}, [&](float x, float y) { return sdf::Polygon(x, y, cone) - 1; });
  for (float r : {0.16f, 0.28f})
    p.Shape({1, 1, 1, 1}, [=](float x, float y) {
      const float arc = sdf::Ring(x, y, 0.52f * kN, 0.5f * kN, r * kN, 0.055f * kN);
      // The second term is negative only to the right of x = 0.58 * kN, a limit that moves further
      // right away from the middle height. The intersection thus leaves just the right-hand arcs
      // of the rings, clear of the cone, which ends at 0.50 * kN.
      return sdf::Intersect(arc, 0.58f * kN - x + std::fabs(y - 0.5f * kN) * 0.2f);
    });
  return p;
}

// The speaker without its sound waves, struck through: the music is off.
Pixmap SpeakerOff() {
  Pixmap p(IconArt::kSize, IconArt::kSize);
  const std::vector<Vec2> cone = {{0.14f * kN, 0.38f * kN}, {0.30f * kN, 0.38f * kN}, {0.50f * kN, 0.18f * kN},
                                  {0.50f * kN, 0.82f * kN}, {0.30f * kN, 0.62f * kN}, {0.14f * kN, 0.62f * kN}};
  p.Shape({1, 1, 1, 1}, [&](float x, float y) { return sdf::Polygon(x, y, cone) - 1; });
  for (float side : {-1.0f, 1.0f})  // an x where the waves were
    p.Shape({1, 1, 1, 1}, [=](float x, float y) {
      // The sign of side swaps the start and end heights, 0.35 and 0.65 of the image, giving the
      // two crossing strokes.
      return sdf::Segment(x, y, 0.60f * kN, 0.5f * kN - side * 0.15f * kN, 0.86f * kN,
                          0.5f * kN + side * 0.15f * kN, 0.07f * kN);
    });
  // A bar across the whole icon, with a dark rim so it reads on the cone.
  p.Shape({0.10f, 0.10f, 0.14f, 1}, [](float x, float y) {
    return sdf::Segment(x, y, 0.12f * kN, 0.14f * kN, 0.88f * kN, 0.86f * kN, 0.17f * kN);
  });
  // The white stroke has the same ends and half the width of the dark one, so it must come second
  // to leave a dark border on both sides.
  p.Shape({1, 1, 1, 1}, [](float x, float y) {
    return sdf::Segment(x, y, 0.12f * kN, 0.14f * kN, 0.88f * kN, 0.86f * kN, 0.085f * kN);
  });
  return p;
}

Pixmap Point(bool dark) {
  Pixmap p(IconArt::kSize, IconArt::kSize);
  const float c = kN / 2;
  // The rim takes the opposite shade to the disc, so either point stands out on any background.
  // The disc painted over it leaves a rim of 0.08 * kN, about 10 pixels.
  p.Circle(dark ? Rgba{0.92f, 0.90f, 0.86f, 1} : Rgba{0.12f, 0.10f, 0.10f, 1}, c, c, 0.40f * kN);
  p.PaintShape([=](float x, float y) { return sdf::Circle(x, y, c, c, 0.32f * kN); }, [=](float x, float y) {
    const float t = std::clamp((x + y) / (2 * kN), 0.0f, 1.0f);
    return dark ? Rgba::Lerp({0.35f, 0.32f, 0.32f, 1}, {0.08f, 0.07f, 0.07f, 1}, t)
                : Rgba::Lerp({1, 1, 1, 1}, {0.85f, 0.83f, 0.80f, 1}, t);
  });
  return p;
}

Pixmap Trophy() {
  Pixmap p(IconArt::kSize, IconArt::kSize);
  const Rgba gold{1.0f, 0.80f, 0.22f, 1}, deep{0.80f, 0.52f, 0.08f, 1};
  const std::vector<Vec2> cup = {{0.26f * kN, 0.16f * kN}, {0.74f * kN, 0.16f * kN}, {0.66f * kN, 0.50f * kN},
                                 {0.50f * kN, 0.60f * kN}, {0.34f * kN, 0.50f * kN}};
  // The handles are whole rings painted before the cup, which then hides their inner parts.
  for (float side : {-1.0f, 1.0f})
    p.Shape(deep, [=](float x, float y) { return sdf::Ring(x, y, 0.5f * kN + side * 0.24f * kN, 0.30f * kN, 0.10f * kN, 0.045f * kN); });
  p.PaintShape([&](float x, float y) { return sdf::Polygon(x, y, cup); },
               [&](float x, float) { return Rgba::Lerp({1, 0.95f, 0.6f, 1}, gold, std::clamp(x / kN * 1.6f - 0.3f, 0.0f, 1.0f)); });
  p.Shape(deep, [](float x, float y) { return sdf::RoundBox(x, y, 0.45f * kN, 0.56f * kN, 0.55f * kN, 0.74f * kN, 2); });
  p.Shape(gold, [](float x, float y) { return sdf::RoundBox(x, y, 0.30f * kN, 0.72f * kN, 0.70f * kN, 0.84f * kN, 4); });
  // This comes after all the parts so that one outline follows the joined silhouette. Ui therefore
  // returns the trophy without adding WithShadow.
  p.OutlineAndShadow(0.025f * kN, {0.30f, 0.18f, 0.02f, 1}, 2, 3, 3, 0.35f);
  return p;
}

Pixmap Bag() {
  Pixmap p(IconArt::kSize, IconArt::kSize);
  p.Shape({1, 1, 1, 1}, [](float x, float y) {
    // The term y - 0.38 * kN keeps only the upper part of the ring. The body starts at 0.36 * kN,
    // so the two overlap slightly and no gap opens between them.
    const float handle = sdf::Intersect(sdf::Ring(x, y, 0.5f * kN, 0.36f * kN, 0.15f * kN, 0.05f * kN), y - 0.38f * kN);
    return sdf::Union(handle, sdf::RoundBox(x, y, 0.20f * kN, 0.36f * kN, 0.80f * kN, 0.86f * kN, 0.07f * kN));
  });
  p.Shape({0.0f, 0.0f, 0.0f, 0.25f}, [](float x, float y) { return sdf::Circle(x, y, 0.5f * kN, 0.58f * kN, 0.07f * kN); });
  return p;
}

Pixmap Panel(bool button) {
  const float n = float(IconArt::kPanelSize);
  Pixmap p(IconArt::kPanelSize, IconArt::kPanelSize);
  // The corner radius is 24, and with the inset of 1 the curve ends 25 pixels in. It must stay
  // within the 28 pixel slice corner, or stretching the middle would distort the curve.
  const float r = float(IconArt::kPanelCorner) - 4;
  if (button) {
    p.Shape({0.62f, 0.62f, 0.66f, 1}, [=](float x, float y) { return sdf::RoundBox(x, y, 1, 3, n - 1, n - 1, r); });
    // The face ends 5 pixels above the bottom of the grey shape beneath it, which shows as the
    // button's lower lip.
    p.PaintShape([=](float x, float y) { return sdf::RoundBox(x, y, 1, 1, n - 1, n - 6, r); },
                 [=](float, float y) { return Rgba::Lerp({1, 1, 1, 1}, {0.86f, 0.86f, 0.88f, 1}, y / n); });
  } else {
    p.Shape({0.80f, 0.80f, 0.84f, 1}, [=](float x, float y) { return sdf::RoundBox(x, y, 1, 1, n - 1, n - 1, r); });
    // An inset 3 larger goes with a radius 3 smaller, so both corners share a centre and the
    // border keeps an even width round the curve.
    p.Shape({0.97f, 0.97f, 0.98f, 1}, [=](float x, float y) { return sdf::RoundBox(x, y, 4, 4, n - 4, n - 4, r - 3); });
  }
  return p;
}

// The wheel's pointer: a gold wedge pointing down onto the disc.
Pixmap Pointer() {
  Pixmap p(IconArt::kSize, IconArt::kSize);
  const std::vector<Vec2> wedge = {{0.18f * kN, 0.10f * kN}, {0.82f * kN, 0.10f * kN}, {0.50f * kN, 0.92f * kN}};
  p.PaintShape([&](float x, float y) { return sdf::Polygon(x, y, wedge); }, [](float, float y) {
    return Rgba::Lerp({1.0f, 0.90f, 0.45f, 1}, {0.85f, 0.55f, 0.10f, 1}, y / kN);
  });
  p.Circle({0.55f, 0.32f, 0.08f, 1}, 0.5f * kN, 0.30f * kN, 0.08f * kN);
  p.OutlineAndShadow(0.03f * kN, {0.10f, 0.08f, 0.12f, 1}, 2, 4, 4, 0.4f);
  return p;
}

Pixmap Blank(int size) {
  Pixmap p(size, size);
  p.Fill({1, 1, 1, 1});
  return p;
}

Pixmap WithShadow(Pixmap p) {
  // An outline of zero width in a transparent colour leaves only the shadow.
  p.OutlineAndShadow(0, {0, 0, 0, 0}, 2, 3, 4, 0.45f);
  return p;
}

}  // namespace

Pixmap IconArt::Effect(const std::string& name) {
  if (name == "freeze") return Freeze();
  if (name == "warm") return Warm();
  // Any name other than the two above yields an explosion; only "explosion2" gives the big one
  // with smoke.
  return Explosion(name == "explosion2");
}

Pixmap IconArt::Marker(const std::string& name) {
  // Names known to LookArt are settled first, so a branch added below for one of them would never
  // run.
  if (LookArt::Has(name)) return LookArt::Marker(name);
  Pixmap p(kSize, kSize);
  const float c = kN / 2;
  if (name == "move") {  // a bright ring with a soft halo
    Radial(p, c, c, 0.48f * kN, {1, 1, 1, 0.25f}, {1, 1, 1, 0});
    p.Shape({1, 1, 1, 1}, [=](float x, float y) { return sdf::Ring(x, y, c, c, 0.38f * kN, 0.07f * kN); });
  } else if (name == "flash") {  // a burst round the cell, open in the middle for the piece
    const auto rays = Star(c, c, 8, 0.50f * kN, 0.30f * kN, 0.2f);
    p.Shape({1, 1, 1, 0.8f}, [&](float x, float y) {
      // The second term is negative beyond 0.33 * kN from the centre, which cuts the middle out of
      // the star and leaves the ray tips.
      return sdf::Intersect(sdf::Polygon(x, y, rays), 0.33f * kN - std::hypot(x - c, y - c));
    });
    p.Shape({1, 1, 1, 1}, [=](float x, float y) { return sdf::Ring(x, y, c, c, 0.36f * kN, 0.04f * kN); });
  } else if (name == "shield") {  // a bright square rim: the cell held
    Radial(p, c, c, 0.50f * kN, {1, 1, 1, 0.45f}, {1, 1, 1, 0});
    p.Shape({1, 1, 1, 1}, [](float x, float y) {
      // The absolute value turns the filled box into a band along its outline, here 0.05 * kN to
      // each side. It covers roughly 4 to 17 pixels from the image edge.
      return std::fabs(sdf::RoundBox(x, y, 0.08f * kN, 0.08f * kN, 0.92f * kN, 0.92f * kN, 0.12f * kN)) - 0.05f * kN;
    });
  } else if (name == "shown") {  // a bold ring inside the cell's edge, a faint fill
    p.Shape({1, 1, 1, 0.22f}, [](float x, float y) { return sdf::RoundBox(x, y, 8, 8, kN - 8, kN - 8, 8); });
    p.Shape({1, 1, 1, 1}, [](float x, float y) {
      return std::fabs(sdf::RoundBox(x, y, 0.10f * kN, 0.10f * kN, 0.90f * kN, 0.90f * kN, 0.10f * kN)) - 0.055f * kN;
    });
  } else if (name == "threat") {  // diagonal stripes and a rim: told by their pattern, not only their hue
    p.Shape({1, 1, 1, 0.45f}, [](float x, float y) { return sdf::RoundBox(x, y, 2, 2, kN - 2, kN - 2, 6); });
    p.Shape({1, 1, 1, 1}, [](float x, float y) {
      const float inside = sdf::RoundBox(x, y, 2, 2, kN - 2, kN - 2, 6);
      // Stripes repeat every 32 units of x + y and cover those within 4.48 of the middle of a
      // period. At x + y = 50 the remainder is 18 and the result -2.48, so it is painted; at 64
      // the remainder is 0 and the result 11.52, so it is not.
      const float stripe = std::fabs(std::fmod(x + y, 0.25f * kN) - 0.125f * kN) - 0.035f * kN;
      return sdf::Intersect(inside, stripe);
    });
    p.Shape({1, 1, 1, 1}, [](float x, float y) { return std::fabs(sdf::RoundBox(x, y, 4, 4, kN - 4, kN - 4, 6)) - 2.5f; });
  } else {
    // Every name not matched above ends here, as a faint disc whose ring covers its edge.
    p.Circle({1, 1, 1, 0.55f}, c, c, 0.30f * kN);
    p.Shape({1, 1, 1, 1}, [=](float x, float y) { return sdf::Ring(x, y, c, c, 0.27f * kN, 0.07f * kN); });
  }
  return p;
}

Pixmap IconArt::Ui(const std::string& name) {
  if (name == "panel") return Panel(false);
  if (name == "button") return Panel(true);
  if (name == "blocker") return Blank(8);
  if (name == "settings") return WithShadow(Gear(1.0f));
  if (name == "sound") return WithShadow(Speaker());
  if (name == "sound-off") return WithShadow(SpeakerOff());
  if (name == "white-point") return WithShadow(Point(false));
  if (name == "dark-point") return WithShadow(Point(true));
  if (name == "score") return Trophy();
  if (name == "shop") return WithShadow(Bag());
  if (name == "wheel-pointer") return Pointer();
  // An unknown name gives the loud placeholder, so a misspelt one is seen on screen.
  return Placeholder();
}

int IconArt::SliceFor(const std::string& uiName) {
  // These must be the names that Ui draws with Panel, whose corners are made for this slice size.
  return uiName == "panel" || uiName == "button" ? kPanelCorner : 0;
}

Pixmap IconArt::RoundedFill() {
  const float n = float(kPanelSize);
  Pixmap p(kPanelSize, kPanelSize);
  // Adding 0.5 pulls the edge half a pixel inward from the image border. The radius is the same as
  // that of the panels.
  p.Shape({1, 1, 1, 1}, [n](float x, float y) { return sdf::RoundBox(x, y, 0, 0, n, n, float(kPanelCorner) - 4) + 0.5f; });
  return p;
}

Pixmap IconArt::Placeholder() {
  Pixmap p(64, 64);
  p.Fill({1, 0, 1, 1});
  p.Shape({0, 0, 0, 1}, [](float x, float y) {
    return sdf::Union(sdf::Segment(x, y, 4, 4, 60, 60, 5), sdf::Segment(x, y, 60, 4, 4, 60, 5));
  });
  // The distance to the nearest side less 3 is negative only in a frame 3 pixels wide.
  p.Shape({0, 0, 0, 1}, [](float x, float y) { return std::min({x, y, 64 - x, 64 - y}) - 3.0f; });
  return p;
}

}  // namespace eg
