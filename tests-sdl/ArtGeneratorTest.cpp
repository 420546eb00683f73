#include "art/ArtGenerator.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <map>

#include "SchemeNames.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlGlyphSource.h"

namespace eg {
namespace {

class ArtGeneratorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(TTF_Init(), 0);
    fonts_ = new FontLibrary;
    FontFiles files;
    std::string error;
    ASSERT_TRUE(FontFinder::Find("", files, error)) << error;
    ASSERT_TRUE(fonts_->Load(files, error)) << error;
    glyphs_ = new SdlGlyphSource(*fonts_);
  }
  static void TearDownTestSuite() {
    delete glyphs_;
    delete fonts_;
    glyphs_ = nullptr;
    fonts_ = nullptr;
    TTF_Quit();
  }

  // Generated once per name for the whole suite: painting is the slow part.
  const SpriteArt& Art(const std::string& name) {
    auto it = cache_.find(name);
    if (it == cache_.end()) {
      ArtGenerator gen(*glyphs_);
      it = cache_.emplace(name, gen.Generate(name)).first;
    }
    return it->second;
  }

  static double MeanLuma(const Pixmap& p, float minAlpha) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x) {
        const Rgba c = p.At(x, y);
        if (c.a < minAlpha) continue;
        sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        ++n;
      }
    return n ? sum / n : 0;
  }

  // The luminance most of a sprite's solid pixels have: the fill, not the outline.
  static double MedianLuma(const Pixmap& p) {
    std::vector<double> lumas;
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x) {
        const Rgba c = p.At(x, y);
        if (c.a > 0.9f) lumas.push_back(0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b);
      }
    if (lumas.empty()) return 0;
    std::nth_element(lumas.begin(), lumas.begin() + long(lumas.size() / 2), lumas.end());
    return lumas[lumas.size() / 2];
  }

  static double MeanDifference(const Pixmap& a, const Pixmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 1;
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) {
        const Rgba p = a.At(x, y), q = b.At(x, y);
        sum += std::fabs(p.r * p.a - q.r * q.a) + std::fabs(p.g * p.a - q.g * q.a) +
               std::fabs(p.b * p.a - q.b * q.a) + std::fabs(p.a - q.a);
      }
    return sum / (4.0 * a.Width() * a.Height());
  }

  static FontLibrary* fonts_;
  static SdlGlyphSource* glyphs_;
  static std::map<std::string, SpriteArt> cache_;
};

FontLibrary* ArtGeneratorTest::fonts_ = nullptr;
SdlGlyphSource* ArtGeneratorTest::glyphs_ = nullptr;
std::map<std::string, SpriteArt> ArtGeneratorTest::cache_;

TEST_F(ArtGeneratorTest, EverySchemeNameGetsItsOwnArtWithOpaquePixels) {
  for (const std::string& name : testing::AllSchemeNames()) {
    SCOPED_TRACE(name);
    const SpriteArt& art = Art(name);
    EXPECT_FALSE(art.placeholder);
    ASSERT_GT(art.image.Width(), 0);
    ASSERT_GT(art.image.Height(), 0);
    int visible = 0;
    for (int y = 0; y < art.image.Height(); ++y)
      for (int x = 0; x < art.image.Width(); ++x) visible += art.image.At(x, y).a > 0.5f;
    EXPECT_GT(visible, art.image.Width() * art.image.Height() / 50);
  }
}

TEST_F(ArtGeneratorTest, NamesOutsideTheSchemeGetThePlaceholder) {
  for (const char* name : {"", "piece", "piece:classic:light:dragon", "piece:wood:light:pawn",
                           "piece:classic:grey:pawn", "tile:meadow:3:0", "tile:meadow:0:3",
                           "tile:stone:1", "tile:lava:0:0", "item:Nothing", "item:", "ui:nope",
                           "effect:fire", "marker:move:extra", "Piece:classic:light:pawn"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Art(name).placeholder);
  }
}

TEST_F(ArtGeneratorTest, ContrastSidesDifferInLuminanceNotOnlyHue) {
  for (int code = 0; code < kPieceCodeCount; ++code) {
    SCOPED_TRACE(code);
    const double light = MedianLuma(Art(sprites::Piece("contrast", false, PieceType(code))).image);
    const double dark = MedianLuma(Art(sprites::Piece("contrast", true, PieceType(code))).image);
    EXPECT_GT(light - dark, 0.6);
  }
}

TEST_F(ArtGeneratorTest, EveryPieceKindHasItsOwnShape) {
  for (const std::string& art : testing::kPieceArts)
    for (int a = 0; a < kPieceCodeCount; ++a)
      for (int b = a + 1; b < kPieceCodeCount; ++b) {
        SCOPED_TRACE(art + " " + std::to_string(a) + " vs " + std::to_string(b));
        EXPECT_GT(MeanDifference(Art(sprites::Piece(art, false, PieceType(a))).image,
                                 Art(sprites::Piece(art, false, PieceType(b))).image),
                  0.02);
      }
}

TEST_F(ArtGeneratorTest, TileLevelsGetDeeperAndVariantsStayClose) {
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

TEST_F(ArtGeneratorTest, ItemIconsCanBeToldApart) {
  for (int a = 0; a < kCollectableTypeCount; ++a)
    for (int b = a + 1; b < kCollectableTypeCount; ++b) {
      SCOPED_TRACE(std::string(CollectableTypeName(CollectableType(a))) + " vs " +
                   std::string(CollectableTypeName(CollectableType(b))));
      EXPECT_GT(MeanDifference(Art(sprites::Item(CollectableType(a))).image,
                               Art(sprites::Item(CollectableType(b))).image),
                0.01);
    }
}

TEST_F(ArtGeneratorTest, PanelsAreNineSlicedAndIconsStretched) {
  EXPECT_GT(Art("ui:panel").slice, 0);
  EXPECT_GT(Art("ui:button").slice, 0);
  EXPECT_EQ(Art("ui:settings").slice, 0);
  EXPECT_EQ(Art("item:Gold").slice, 0);
}

}  // namespace
}  // namespace eg
