/*
 * Paints the prize wheel into one square picture, back to front: the coloured sectors with their
 * dividing lines, then the icons and amounts, then the rim and the hub, which covers the point
 * where the lines meet. The steps share one list of sectors, whose bounds count hundredths of a
 * turn clockwise from the top and have to rise from one to the next. An angle becomes a place by
 * sine for x and minus cosine for y, as y grows downward.
 */
#include "art/WheelArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/ItemArt.h"
#include "types/CollectableType.h"
#include "image/GlyphRasterizer.h"
#include "image/Resampler.h"
#include "image/Sdf.h"
#include "types/GainText.h"

namespace eg {

namespace {

constexpr float kN = float(WheelArt::kSize);
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kCentre = kN / 2;
constexpr float kRadius = 0.47f * kN;

const Rgba kPalette[] = {{0.93f, 0.36f, 0.33f, 1}, {0.99f, 0.75f, 0.27f, 1},
                         {0.40f, 0.74f, 0.42f, 1}, {0.30f, 0.60f, 0.90f, 1},
                         {0.62f, 0.44f, 0.86f, 1}, {0.95f, 0.55f, 0.25f, 1},
                         {0.28f, 0.72f, 0.74f, 1}, {0.88f, 0.42f, 0.66f, 1}};
const Rgba kNoPrize{0.22f, 0.22f, 0.26f, 1};
const Rgba kRim{0.36f, 0.24f, 0.12f, 1};
const Rgba kRimLight{0.95f, 0.78f, 0.36f, 1};
const Rgba kInk{0.10f, 0.08f, 0.12f, 1};

// The place around the wheel, 0 … 100, of a point: clockwise from the top.
float AroundOf(float x, float y) {
  // With x as the first argument, the top gives 0 and the right gives 25. The left comes out as
  // -π/2, which the full turn added below makes 75.
  float a = std::atan2(x - kCentre, kCentre - y);
  if (a < 0) a += 2 * kPi;
  return a / (2 * kPi) * 100;
}

// The first bound above the place decides, so a place exactly on a bound belongs to the next
// sector. With bounds 25 and 60, 25 falls in the second sector and 60 in the dark rest. Colours
// repeat after eight sectors.
Rgba SectorColour(const std::vector<SpriteName::Sector>& sectors, float around) {
  for (size_t i = 0; i < sectors.size(); ++i)
    if (float(sectors[i].bound) > around) return kPalette[i % std::size(kPalette)];
  return kNoPrize;
}

void Sectors(Pixmap& p, const std::vector<SpriteName::Sector>& sectors) {
  p.PaintShape([](float x, float y) { return sdf::Circle(x, y, kCentre, kCentre, kRadius); },
               [&](float x, float y) {
                 // Full colour at the centre, falling to 0.82 of it at the edge.
                 const float shade = 1 - 0.18f * std::hypot(x - kCentre, y - kCentre) / kRadius;
                 const Rgba c = SectorColour(sectors, AroundOf(x, y));
                 return Rgba{c.r * shade, c.g * shade, c.b * shade, 1};
               });
  // A white line where one sector, or the stretch without a prize, begins.
  std::vector<int> starts;
  // A bound of 100 is the top again, where this line already stands, so the loop leaves it out.
  if (!sectors.empty()) starts.push_back(0);
  for (const SpriteName::Sector& s : sectors)
    if (s.bound < 100) starts.push_back(s.bound);
  for (int start : starts) {
    const float a = float(start) / 100 * 2 * kPi;
    p.Line({1, 1, 1, 0.85f}, kCentre, kCentre, kCentre + std::sin(a) * kRadius,
           kCentre - std::cos(a) * kRadius, 3);
  }
}

// A picture painted into a box of p, shrunk with its alpha kept.
void Paste(Pixmap& p, const Pixmap& picture, float cx, float cy, int size) {
  const std::vector<uint8_t> small =
      Resampler::Downscaled(picture.ToRgba8(), picture.Width(), picture.Height(), size, size);
  const int x0 = int(std::lround(cx - float(size) / 2)), y0 = int(std::lround(cy - float(size) / 2));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint8_t* px = &small[size_t(y * size + x) * 4];
      if (px[3] == 0) continue;
      // The picture's alpha becomes the weight of the blend, so the colour itself goes in as
      // opaque.
      p.Blend(x0 + x, y0 + y, {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1}, px[3] / 255.0f);
    }
}

void Amount(Pixmap& p, int amount, float cx, float cy, float width, GlyphRasterizer& glyphs) {
  const AlphaMask word = glyphs.Text(GainText(amount), true)
                             .FitInto(WheelArt::kSize, WheelArt::kSize, cx, cy, width, 0.07f * kN);
  // The widened word goes first, so the white one on top keeps a dark outline.
  p.Mask(word.Dilated(3), kInk);
  p.Mask(word, {1, 1, 1, 1});
}

void Prizes(Pixmap& p, const std::vector<SpriteName::Sector>& sectors, GlyphRasterizer& glyphs) {
  int from = 0;
  for (const SpriteName::Sector& s : sectors) {
    const int to = std::min(s.bound, 100);
    const float mid = (float(from) + float(to)) / 2 / 100 * 2 * kPi;
    const float span = float(to - from) / 100 * 2 * kPi;
    // Moved on before any skip: a sector without a prize still takes up its room, and the next one
    // starts where it ends.
    from = s.bound;
    const auto kind = CollectableType(s.kind);
    if (span <= 0 || kind == CollectableType::None) continue;
    // As large as the sector allows at that radius, within a limit; an
    // amount takes the inner part of the sector, so its icon moves out.
    const bool amount = ShowsAmount(kind);
    const float r = (amount ? 0.68f : 0.64f) * kRadius;
    // Capped at half a turn, because beyond it the sine would shrink again as the sector grows.
    const float halfSine = std::sin(std::min(span, kPi) / 2);
    // Four fifths of the sector's chord at radius r. Without an amount r is about 154, so a sector
    // of 5 gives 38 pixels, while one of 25 would give 174 and is held at 153.
    const int size = int(std::clamp(2 * r * halfSine * 0.8f, 24.0f, 0.30f * kN));
    const float cx = kCentre + std::sin(mid) * r, cy = kCentre - std::cos(mid) * r;
    Paste(p, ItemArt::Draw(s.kind, glyphs), cx, cy, size);
    if (amount) {
      // No wider than the sector at its radius, so neighbours' amounts never meet.
      const float ar = 0.40f * kRadius;
      const float width = std::min(float(size) * 0.9f, 2 * ar * halfSine * 0.85f);
      Amount(p, s.amount, kCentre + std::sin(mid) * ar, kCentre - std::cos(mid) * ar, width, glyphs);
    }
  }
}

void RimAndHub(Pixmap& p) {
  p.Shape(kRim, [](float x, float y) { return sdf::Ring(x, y, kCentre, kCentre, kRadius + 6, 12); });
  p.Shape(kRimLight, [](float x, float y) { return sdf::Ring(x, y, kCentre, kCentre, kRadius + 6, 4); });
  for (int k = 0; k < 24; ++k) {  // studs on the rim
    const float a = float(k) / 24 * 2 * kPi;
    p.Circle(kRimLight, kCentre + std::sin(a) * (kRadius + 6), kCentre - std::cos(a) * (kRadius + 6), 4);
  }
  p.Circle(kRim, kCentre, kCentre, 0.09f * kN);
  p.Circle(kRimLight, kCentre, kCentre, 0.06f * kN);
}

}  // namespace

Pixmap WheelArt::Draw(const std::vector<SpriteName::Sector>& sectors, GlyphRasterizer& glyphs) {
  Pixmap p(kSize, kSize);
  Sectors(p, sectors);
  Prizes(p, sectors, glyphs);
  RimAndHub(p);
  return p;
}

}  // namespace eg
