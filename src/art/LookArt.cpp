#include "art/LookArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "image/Sdf.h"

namespace eg {
namespace {

constexpr int kSize = 128;
constexpr float kN = float(kSize);
constexpr float kC = kN / 2;
constexpr float kPi = std::numbers::pi_v<float>;

float Distance(float x, float y) { return std::hypot(x - kC, y - kC); }

// Ice round the cell's edge: a pale ring, crystals pointing out of it and a
// faint bluish haze inside, so a slowed piece reads as frozen in place.
Pixmap Frost() {
  Pixmap p(kSize, kSize);
  p.PaintShape([](float x, float y) { return Distance(x, y) - 0.47f * kN; }, [](float x, float y) {
    const float t = std::clamp(Distance(x, y) / (0.47f * kN), 0.0f, 1.0f);
    return Rgba{0.70f, 0.90f, 1.0f, 0.55f * t * t * t};
  });
  p.Shape({0.86f, 0.97f, 1.0f, 1}, [](float x, float y) { return sdf::Ring(x, y, kC, kC, 0.40f * kN, 0.045f * kN); });
  for (int k = 0; k < 12; ++k) {
    const float a = float(k) * kPi / 6 + 0.26f;
    const float r0 = 0.38f * kN, r1 = (k % 2 ? 0.47f : 0.50f) * kN;
    p.Line({0.92f, 0.99f, 1.0f, 1}, kC + std::cos(a) * r0, kC + std::sin(a) * r0, kC + std::cos(a) * r1,
           kC + std::sin(a) * r1, 0.035f * kN);
  }
  return p;
}

// A soft warm halo, brightest just outside the piece.
Pixmap Glow() {
  Pixmap p(kSize, kSize);
  p.PaintShape([](float x, float y) { return Distance(x, y) - 0.5f * kN; }, [](float x, float y) {
    const float t = std::clamp(Distance(x, y) / (0.5f * kN), 0.0f, 1.0f);
    const float peak = t < 0.66f ? t / 0.66f : (1 - t) / 0.34f;
    return Rgba{1.0f, 0.45f + 0.30f * peak, 0.10f, 0.95f * peak * peak};
  });
  p.Shape({1.0f, 0.78f, 0.35f, 0.85f}, [](float x, float y) { return sdf::Ring(x, y, kC, kC, 0.40f * kN, 0.025f * kN); });
  return p;
}

// Fire over the whole square: hot in the middle, a bright edge where the
// square ends, rays in between.
Pixmap Blast() {
  constexpr int kBig = 256;
  constexpr float n = float(kBig), c = n / 2;
  Pixmap p(kBig, kBig);
  p.PaintShape([=](float x, float y) { return sdf::RoundBox(x, y, 1, 1, n - 1, n - 1, 10); }, [=](float x, float y) {
    const float r = std::max(std::fabs(x - c), std::fabs(y - c)) / c;
    const float a = std::atan2(y - c, x - c);
    const float rays = 0.5f + 0.5f * std::cos(a * 12);
    const Rgba hot{1.0f, 0.95f, 0.65f, 0.92f}, edge{1.0f, 0.38f, 0.08f, 0.78f};
    Rgba col = Rgba::Lerp(hot, edge, std::clamp(r, 0.0f, 1.0f));
    col.a *= 0.70f + 0.30f * rays;
    return col;
  });
  p.Shape({1.0f, 0.80f, 0.30f, 1}, [=](float x, float y) {
    return std::fabs(sdf::RoundBox(x, y, 4, 4, n - 4, n - 4, 10)) - 3.5f;
  });
  return p;
}

// A ring with four ticks pointing in: the piece an item would hit.
Pixmap Target() {
  Pixmap p(kSize, kSize);
  p.Shape({1, 1, 1, 1}, [](float x, float y) { return sdf::Ring(x, y, kC, kC, 0.43f * kN, 0.05f * kN); });
  for (int k = 0; k < 4; ++k) {
    const float a = float(k) * kPi / 2 + kPi / 4;
    p.Line({1, 1, 1, 1}, kC + std::cos(a) * 0.30f * kN, kC + std::sin(a) * 0.30f * kN,
           kC + std::cos(a) * 0.49f * kN, kC + std::sin(a) * 0.49f * kN, 0.06f * kN);
  }
  return p;
}

// The cell struck: a faint fill, a bold rim at its edge that the piece on
// it leaves in sight, and three claw slashes across it.
Pixmap Taken() {
  Pixmap p(kSize, kSize);
  p.Shape({1, 1, 1, 0.55f}, [](float x, float y) { return sdf::RoundBox(x, y, 6, 6, kN - 6, kN - 6, 10); });
  p.Shape({1, 1, 1, 1}, [](float x, float y) {
    return std::fabs(sdf::RoundBox(x, y, 0.08f * kN, 0.08f * kN, 0.92f * kN, 0.92f * kN, 0.10f * kN)) - 0.05f * kN;
  });
  for (int k = -1; k <= 1; ++k) {
    const float d = float(k) * 0.17f * kN;
    p.Shape({1, 1, 1, 0.95f}, [=](float x, float y) {
      return sdf::Segment(x, y, 0.28f * kN + d, 0.78f * kN + d * 0.2f, 0.72f * kN + d * 0.2f, 0.22f * kN + d, 0.045f * kN);
    });
  }
  return p;
}

// A soft light disc: a piece lifted over a dark shade stands on it.
Pixmap Spot() {
  Pixmap p(kSize, kSize);
  p.PaintShape([](float x, float y) { return Distance(x, y) - 0.5f * kN; }, [](float x, float y) {
    const float t = std::clamp(Distance(x, y) / (0.5f * kN), 0.0f, 1.0f);
    return Rgba{1, 1, 1, 0.85f * (1 - t * t)};
  });
  return p;
}

Pixmap Fill() {
  Pixmap p(8, 8);
  p.Fill({1, 1, 1, 1});
  return p;
}

}  // namespace

bool LookArt::Has(const std::string& name) {
  return name == "frost" || name == "glow" || name == "blast" || name == "target" ||
         name == "taken" || name == "spot" || name == "fill";
}

Pixmap LookArt::Marker(const std::string& name) {
  if (name == "frost") return Frost();
  if (name == "glow") return Glow();
  if (name == "blast") return Blast();
  if (name == "target") return Target();
  if (name == "taken") return Taken();
  if (name == "spot") return Spot();
  return Fill();
}

}  // namespace eg
