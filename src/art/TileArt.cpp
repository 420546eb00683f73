/*
 * Paints one board tile in layers: a noisy ground in the art's base colour, marks that grow richer
 * with level, and a bevel over the top. Draw clamps the level and derives one seed from art, level
 * and variant, which feeds both the ArtRandom stream and the noise. Many shapes are signed
 * distances, negative inside; taking the absolute value and subtracting a half-width turns a
 * filled box into a band along its edge.
 */
#include "art/TileArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/ArtRandom.h"
#include "image/Sdf.h"

namespace eg {
namespace {

constexpr float kN = float(TileArt::kSize);

Rgba Scaled(Rgba c, float k) { return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a}; }
Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

// Art that is neither stone nor contrast falls to the meadow colours, matching the last branch of
// Draw.
Rgba BaseColor(const std::string& art, int level) {
  static constexpr std::array<Rgba, 3> kMeadow = {
      Rgba{0.64f, 0.80f, 0.47f, 1}, Rgba{0.45f, 0.68f, 0.33f, 1}, Rgba{0.26f, 0.52f, 0.24f, 1}};
  static constexpr std::array<Rgba, 3> kStone = {
      Rgba{0.80f, 0.78f, 0.72f, 1}, Rgba{0.60f, 0.63f, 0.69f, 1}, Rgba{0.38f, 0.40f, 0.51f, 1}};
  static constexpr std::array<Rgba, 3> kContrast = {
      Rgba{0.88f, 0.88f, 0.86f, 1}, Rgba{0.56f, 0.70f, 0.92f, 1}, Rgba{0.17f, 0.29f, 0.62f, 1}};
  const auto& table = art == "stone" ? kStone : art == "contrast" ? kContrast : kMeadow;
  return table[size_t(std::clamp(level, 0, 2))];
}

void Ground(Pixmap& p, Rgba base, float amount, uint32_t seed, float grain) {
  // A constant distance of -1 counts as inside everywhere, so the whole canvas is painted.
  p.PaintShape([](float, float) { return -1.0f; },
               [&](float x, float y) {
                 // Coarse and three times finer noise are mixed with weights that sum to 1. The
                 // mix shifts the brightness around 1: at amount 0.20, n = 1 gives 1.10 and n = 0
                 // gives 0.90.
                 const float n = 0.65f * ArtRandom::Noise(x / grain, y / grain, seed) +
                                 0.35f * ArtRandom::Noise(x / (grain / 3), y / (grain / 3), seed + 7);
                 return Scaled(base, 1 + amount * (n - 0.5f));
               });
}

void Flower(Pixmap& p, float cx, float cy, float r, Rgba petal) {
  for (int k = 0; k < 5; ++k) {
    // 1.2566 is a fifth of a turn in radians. The centre is drawn after the petals to cover where
    // they meet.
    const float a = float(k) * 1.2566f;
    p.Circle(petal, cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.75f);
  }
  p.Circle({1.0f, 0.82f, 0.25f, 1}, cx, cy, r * 0.6f);
}

void Meadow(Pixmap& p, Rgba base, int level, ArtRandom& rng) {
  const int blades = 8 + 10 * level;
  for (int i = 0; i < blades; ++i) {
    const float x = rng.Range(6, kN - 6), y = rng.Range(10, kN - 4);
    const float len = rng.Range(6, 12), lean = rng.Range(-4, 4);
    const Rgba c = WithAlpha(Scaled(base, rng.Next() < 0.5f ? 0.72f : 1.25f), 0.55f);
    p.Line(c, x, y, x + lean, y - len, 1.8f);
  }
  const int flowers = level == 0 ? 0 : level == 1 ? 2 : 4;
  for (int i = 0; i < flowers; ++i) {
    const Rgba petal = i % 2 ? Rgba{1, 1, 1, 0.95f} : Rgba{0.98f, 0.62f, 0.78f, 0.95f};
    Flower(p, rng.Range(18, kN - 18), rng.Range(18, kN - 18), rng.Range(3.5f, 5), petal);
  }
  if (level == 2) {  // a hedge of leaves round the rim
    p.Shape(WithAlpha(Scaled(base, 0.6f), 0.5f),
            [](float x, float y) { return std::fabs(sdf::RoundBox(x, y, 9, 9, kN - 9, kN - 9, 10)) - 2; });
    for (const auto& [cx, cy] : std::array<std::pair<float, float>, 4>{
             {{14, 14}, {kN - 14, 14}, {14, kN - 14}, {kN - 14, kN - 14}}})
      for (float dx : {-3.0f, 3.0f}) p.Circle(WithAlpha(Scaled(base, 1.35f), 0.9f), cx + dx, cy, 4.5f);
  }
}

void Stone(Pixmap& p, Rgba base, int level, ArtRandom& rng, uint32_t seed) {
  for (int i = 0; i < 30; ++i) {  // speckles
    const float x = rng.Range(4, kN - 4), y = rng.Range(4, kN - 4), r = rng.Range(0.8f, 1.8f);
    p.Circle(WithAlpha(Scaled(base, 0.7f), 0.5f), x, y, r);
  }
  // Levels add up: level 2 gets the slab and crack as well as the veins and gold.
  if (level >= 1) {  // a raised inner slab and a crack
    p.Shape({1, 1, 1, 0.18f}, [](float x, float y) { return std::fabs(sdf::RoundBox(x, y, 14, 14, kN - 14, kN - 14, 6)) - 1.5f; });
    // The crack walks down from y = 8 in five steps of 10 to 18, so it ends between 58 and 98.
    float x = rng.Range(20, kN - 20), y = 8;
    for (int k = 0; k < 5; ++k) {
      const float nx = x + rng.Range(-12, 12), ny = y + rng.Range(10, 18);
      p.Line(WithAlpha(Scaled(base, 0.55f), 0.6f), x, y, nx, ny, 1.3f);
      x = nx, y = ny;
    }
  }
  if (level == 2) {  // marble veins and a gold inlay
    p.PaintShape(
        [seed](float x, float y) {
          // Veins lie where the sine crosses zero, since the distance is negative while |v| is
          // below 0.10; the noise term bends what would be straight diagonals.
          const float v = std::sin((x + y) * 0.09f + 6 * ArtRandom::Noise(x / 22, y / 22, seed + 3));
          return (std::fabs(v) - 0.10f) * 12;
        },
        [](float, float) { return Rgba{0.92f, 0.92f, 1.0f, 0.35f}; });
    const Rgba gold{0.95f, 0.78f, 0.32f, 1};
    p.Shape(gold, [](float x, float y) { return std::fabs(sdf::RoundBox(x, y, 8, 8, kN - 8, kN - 8, 8)) - 1.6f; });
    // Not a structured binding: the browser build's clang cannot capture one.
    for (const std::pair<float, float>& corner : std::array<std::pair<float, float>, 4>{
             {{16, 16}, {kN - 16, 16}, {16, kN - 16}, {kN - 16, kN - 16}}}) {
      const float cx = corner.first, cy = corner.second;
      p.Shape(gold, [=](float x, float y) { return std::fabs(x - cx) + std::fabs(y - cy) - 4.5f; });
    }
  }
}

void Contrast(Pixmap& p, int level, int variant) {
  const Rgba ink{1, 1, 1, level == 2 ? 0.22f : 0.28f};
  // Variants 0, 1 and 2 give 16, 14 and 12. The spacing must stay above zero for fmod, so variant
  // has to be below 8.
  const float spacing = 16 - float(variant) * 2;
  if (level == 0) {
    for (const auto& [cx, cy] : std::array<std::pair<float, float>, 4>{
             {{12, 12}, {kN - 12, 12}, {12, kN - 12}, {kN - 12, kN - 12}}})
      p.Circle({0.4f, 0.4f, 0.4f, 0.5f}, cx, cy, 2.5f);
    return;
  }
  p.Shape(ink, [=](float x, float y) {
    const float s = std::fmod(x + y, spacing);
    return std::fabs(s - spacing / 2) - 1.4f;
  });
  if (level == 2) {
    p.Shape(ink, [=](float x, float y) {
      // fmod keeps the sign of its first argument; x - y can be negative, and adding 4 * kN keeps
      // the remainder from going below zero, so the stripes cover both halves.
      const float s = std::fmod(x - y + 4 * kN, spacing);
      return std::fabs(s - spacing / 2) - 1.4f;
    });
    p.Shape({1, 1, 1, 0.75f}, [](float x, float y) { return std::fabs(sdf::RoundBox(x, y, 10, 10, kN - 10, kN - 10, 6)) - 2.2f; });
  }
}

// Light upper-left rim, dark lower-right rim and a thin seam: cells read as tiles.
void Bevel(Pixmap& p) {
  const float w = 0.06f * kN;
  p.PaintShape([](float, float) { return -1.0f; }, [w](float x, float y) {
    const float edge = std::min(x, y);
    const float far = std::min(kN - x, kN - y);
    // A point goes to the nearer rim, and ties go to the light one, so the upper-right and
    // lower-left corners split along the diagonal. Strength fades from 0.22 at the edge to zero at
    // w.
    if (edge < w && edge <= far) return Rgba{1, 1, 1, 0.22f * (1 - edge / w)};
    if (far < w) return Rgba{0, 0, 0, 0.22f * (1 - far / w)};
    return Rgba{0, 0, 0, 0};
  });
  p.Shape({0, 0, 0, 0.30f}, [](float x, float y) { return 1.0f - std::min({x, y, kN - x, kN - y}); });
}

}  // namespace

Pixmap TileArt::Draw(const std::string& art, int level, int variant) {
  Pixmap p(kSize, kSize);
  level = std::clamp(level, 0, 2);
  const Rgba base = BaseColor(art, level);
  // For levels and variants 0 to 2 the added numbers are 1, 8, 15, 32, 39, 46, 63, 70 and 77, so
  // no two of these tiles in one art share a seed.
  const uint64_t seed = ArtRandom::Hash(art) + uint64_t(level * 31 + variant * 7 + 1);
  ArtRandom rng(seed);
  const auto noiseSeed = uint32_t(seed);
  if (art == "stone") {
    Ground(p, base, 0.16f, noiseSeed, 18 + 4 * float(variant));
    Stone(p, base, level, rng, noiseSeed);
  } else if (art == "contrast") {
    Ground(p, base, 0.04f, noiseSeed, 32);
    Contrast(p, level, variant);
  } else {
    Ground(p, base, 0.20f, noiseSeed, 14 + 5 * float(variant));
    Meadow(p, base, level, rng);
  }
  Bevel(p);
  return p;
}

}  // namespace eg
