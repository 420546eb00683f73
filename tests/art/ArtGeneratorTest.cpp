// The art that needs no letters, drawn without any backend: a glyph source
// with no fonts stands in (tests-sdl/ checks the pieces drawn from DejaVu).
#include "art/ArtGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "types/SpriteNames.h"
#include "image/GlyphSource.h"
#include "support/ArtMeasures.h"
#include "support/SchemeNames.h"

namespace eg {
namespace {

using testing::MeanDifference;
using testing::MeanLuma;

// A backend whose fonts are not there (yet): every glyph comes back empty.
class NoGlyphs : public GlyphSource {
 public:
  AlphaMask Glyph(char32_t, FontWeight, int) override { return {}; }
  AlphaMask Text(const std::string&, FontWeight, int) override { return {}; }
};

class ArtWithoutGlyphsTest : public ::testing::Test {
 protected:
  // Generated once per name for the whole suite: painting is the slow part.
  static const SpriteArt& Art(const std::string& name) {
    static NoGlyphs glyphs;
    static ArtGenerator art(glyphs);
    auto it = cache_.find(name);
    if (it == cache_.end()) it = cache_.emplace(name, art.Generate(name)).first;
    return it->second;
  }
  static std::map<std::string, SpriteArt> cache_;
};

std::map<std::string, SpriteArt> ArtWithoutGlyphsTest::cache_;

TEST_F(ArtWithoutGlyphsTest, NamesOutsideTheSchemeGetThePlaceholder) {
  for (const char* name : {"", "piece", "piece:classic:light:dragon", "piece:wood:light:pawn",
                           "piece:classic:grey:pawn", "tile:meadow:3:0", "tile:meadow:0:3",
                           "tile:stone:1", "tile:lava:0:0", "item:Nothing", "item:", "ui:nope",
                           "effect:fire", "marker:move:extra", "Piece:classic:light:pawn",
                           "wheel", "wheel:50", "wheel:50-21", "wheel:50-40-1",
                           "wheel:50-21-1_40-21-1", "wheel:50-21-1_", "wheel:x-21-1"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Art(name).placeholder);
  }
}

TEST_F(ArtWithoutGlyphsTest, EverySchemeNameStillGetsAPictureOfItsOwn) {
  for (const std::string& name : testing::AllSchemeNames()) {
    SCOPED_TRACE(name);
    const SpriteArt& art = Art(name);
    EXPECT_FALSE(art.placeholder);
    EXPECT_GT(art.image.Width(), 0);
    EXPECT_GT(art.image.Height(), 0);
  }
}

TEST_F(ArtWithoutGlyphsTest, TileLevelsGetDeeperAndVariantsStayClose) {
  for (const std::string& art : testing::kTileArts) {
    double previous = 2;
    for (int level = 0; level < 3; ++level) {
      SCOPED_TRACE(art + " level " + std::to_string(level));
      const Pixmap& first = Art(sprites::Tile(art, level, 0)).image;
      const double luma = MeanLuma(first, 0);
      EXPECT_LT(luma, previous - 0.05);
      previous = luma;
      for (int variant = 1; variant < 3; ++variant) {
        const Pixmap& other = Art(sprites::Tile(art, level, variant)).image;
        EXPECT_GT(MeanDifference(first, other), 0.002);  // not the same picture
        EXPECT_NEAR(MeanLuma(other, 0), luma, 0.05);     // but the same level
      }
    }
  }
}

// Clockwise from the top, as the wheel turns counter-clockwise under a
// pointer at the top: the sector under the pointer is the one drawn there.
TEST_F(ArtWithoutGlyphsTest, TheWheelsSectorsRunClockwiseFromTheTopEachInAColourOfItsOwn) {
  const Pixmap& disc = Art("wheel:25-21-10_50-16-0_75-24-0").image;
  ASSERT_GT(disc.Width(), 100);
  const float c = float(disc.Width()) / 2, r = 0.44f * float(disc.Width());
  auto at = [&](float around) {  // on the disc's edge, around of 100 clockwise from the top
    const float a = around / 100 * 2 * 3.14159265f;
    return disc.At(int(c + std::sin(a) * r), int(c - std::cos(a) * r));
  };
  const Rgba first = at(12), second = at(37), third = at(62), none = at(88);
  for (const Rgba& sector : {first, second, third}) EXPECT_GT(testing::Luma(sector), 0.3);
  EXPECT_LT(testing::Luma(none), 0.25) << "past the last bound there is no prize";
  auto differs = [](Rgba a, Rgba b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.2f;
  };
  EXPECT_TRUE(differs(first, second));
  EXPECT_TRUE(differs(second, third));
  EXPECT_FALSE(differs(at(3), at(22))) << "one sector, one colour";
}

TEST_F(ArtWithoutGlyphsTest, PanelsAreNineSlicedAndIconsStretched) {
  EXPECT_GT(Art("ui:panel").slice, 0);
  EXPECT_GT(Art("ui:button").slice, 0);
  EXPECT_EQ(Art("ui:settings").slice, 0);
  EXPECT_EQ(Art("item:Gold").slice, 0);
}

TEST_F(ArtWithoutGlyphsTest, ThePlainFillIsNineSlicedAndOpaqueInItsMiddle) {
  static NoGlyphs glyphs;
  ArtGenerator art(glyphs);
  const SpriteArt fill = art.PlainFill();
  ASSERT_GT(fill.slice, 0);
  ASSERT_GT(fill.image.Width(), 2 * fill.slice);
  EXPECT_FLOAT_EQ(fill.image.At(fill.image.Width() / 2, fill.image.Height() / 2).a, 1.0f);
  EXPECT_LT(fill.image.At(0, 0).a, 0.5f) << "rounded corners";
}

}  // namespace
}  // namespace eg
