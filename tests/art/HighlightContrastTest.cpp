// The lit cells of a drag against the tiles of every skin and level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art/SpriteName.h"
#include "art/TileArt.h"
#include "board/Tile.h"

namespace eg {
namespace {

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double Luminance(Rgba c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(Rgba a, Rgba b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mean colour of a level's tiles, over its variants, as the board draws
// them on an even cell (shade 1) or an odd one.
Rgba MeanTile(const std::string& art, int level, float shade) {
  double r = 0, g = 0, b = 0;
  long n = 0;
  for (int variant = 0; variant < SpriteName::kTileVariants; ++variant) {
    const Pixmap p = TileArt::Draw(art, level, variant);
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x) {
        const Rgba c = p.At(x, y);
        r += c.r * c.a, g += c.g * c.a, b += c.b * c.a;
        ++n;
      }
  }
  return {float(r / double(n)) * shade, float(g / double(n)) * shade, float(b / double(n)) * shade, 1};
}

TEST(HighlightContrast, TheRingOfALitCellStandsOutFromBothCheckerShadesOfEveryTileSkin) {
  for (const char* art : {"meadow", "stone", "contrast"}) {
    ASSERT_TRUE(SpriteName::IsTileArt(art));
    for (int level = 0; level < SpriteName::kTileLevels; ++level) {
      SCOPED_TRACE(std::string(art) + " level " + std::to_string(level));
      const Rgba ring = Tile::RingColor(level);
      EXPECT_GE(Contrast(ring, MeanTile(art, level, 1)), 3.0);
      EXPECT_GE(Contrast(ring, MeanTile(art, level, Tile::kOddCellShade)), 3.0);
    }
  }
}

// The old light-blue tint alone did not: green on green at the first level.
TEST(HighlightContrast, TheTintAloneWouldNotBeEnough) {
  const Rgba tile = MeanTile("meadow", 0, 1);
  const Rgba tinted{tile.r * Tile::kShowTint.r, tile.g * Tile::kShowTint.g, tile.b * Tile::kShowTint.b, 1};
  EXPECT_LT(Contrast(tinted, tile), 3.0);
}

}  // namespace
}  // namespace eg
