// The art drawn from DejaVu's glyphs through SDL_ttf: the pieces, and the
// item icons that show a piece or a word (tests/art/ checks the rest).
#include "art/ArtGenerator.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "types/SpriteNames.h"
#include "backends/sdl/FontFinder.h"
#include "backends/sdl/FontLibrary.h"
#include "backends/sdl/SdlGlyphSource.h"
#include "support/ArtMeasures.h"
#include "support/SchemeNames.h"

namespace eg {
namespace {

using testing::MeanDifference;
using testing::MedianLuma;

// The mean lightness of a picture's opaque pixels.
double MeanLuma(const Pixmap& p) {
  int n = 0;
  double sum = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const Rgba c = p.At(x, y);
      // Soft edge pixels are left out, since their colour is only partly the piece's own.
      if (c.a <= 0.9f) continue;
      ++n;
      sum += testing::Luma(c);
    }
  return n ? sum / n : 0;
}

// Holds one set of fonts, glyph source and generator for the whole suite. They are static because
// GoogleTest makes a new fixture object for each test, and ordinary members would be built again
// every time.
class ArtGeneratorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // SDL_ttf has to be started before a font is opened. The ASSERTs end the setup at the first
    // failure, so nothing is built on fonts that did not load.
    ASSERT_EQ(TTF_Init(), 0);
    fonts_ = new FontLibrary;
    FontFiles files;
    std::string error;
    ASSERT_TRUE(FontFinder::Find("", files, error)) << error;
    ASSERT_TRUE(fonts_->Load(files, error)) << error;
    glyphs_ = new SdlGlyphSource(*fonts_);
    art_ = new ArtGenerator(*glyphs_);
  }
  static void TearDownTestSuite() {
    // Taken down in the reverse of the order they were built: the generator was given the glyph
    // source, and that was given the fonts. TTF_Quit comes last, after the fonts are gone.
    delete art_;
    delete glyphs_;
    delete fonts_;
    art_ = nullptr;
    glyphs_ = nullptr;
    fonts_ = nullptr;
    TTF_Quit();
  }

  // Generated once per name for the whole suite: painting is the slow part.
  const SpriteArt& Art(const std::string& name) {
    auto it = cache_.find(name);
    // A std::map keeps its elements in place when others are added, so a reference returned
    // earlier stays good. The comparisons below rely on this when they hold two pictures in one
    // expression.
    if (it == cache_.end()) it = cache_.emplace(name, art_->Generate(name)).first;
    return it->second;
  }

  static FontLibrary* fonts_;
  static SdlGlyphSource* glyphs_;
  static ArtGenerator* art_;
  static std::map<std::string, SpriteArt> cache_;
};

FontLibrary* ArtGeneratorTest::fonts_ = nullptr;
SdlGlyphSource* ArtGeneratorTest::glyphs_ = nullptr;
ArtGenerator* ArtGeneratorTest::art_ = nullptr;
std::map<std::string, SpriteArt> ArtGeneratorTest::cache_;

TEST_F(ArtGeneratorTest, EverySchemeNameGetsItsOwnArtWithOpaquePixels) {
  for (const std::string& name : testing::AllSchemeNames()) {
    SCOPED_TRACE(name);
    const SpriteArt& art = Art(name);
    EXPECT_FALSE(art.placeholder);
    ASSERT_GT(art.image.Width(), 0);
    ASSERT_GT(art.image.Height(), 0);
    // More than a fiftieth of the picture must be visible: a 100 by 100 image needs over 200 such
    // pixels.
    EXPECT_GT(testing::VisiblePixels(art.image), art.image.Width() * art.image.Height() / 50);
  }
}

TEST_F(ArtGeneratorTest, ContrastSidesDifferInLuminanceNotOnlyHue) {
  for (int code = 0; code < kPieceCodeCount; ++code) {
    SCOPED_TRACE(code);
    const double light = MedianLuma(Art(sprites::Piece("contrast", false, PieceType(code))).image);
    const double dark = MedianLuma(Art(sprites::Piece("contrast", true, PieceType(code))).image);
    // Luma drops hue, so two different colours of equal lightness would score 0 here. The gap
    // asked of this skin is wider than the 0.35 in the next test.
    EXPECT_GT(light - dark, 0.6);
  }
}

// A side is told by lightness as well as by hue, in every skin: a dark
// piece whose light rim fills its narrow gaps (a queen's points) would read
// as the player's.
TEST_F(ArtGeneratorTest, TheOpponentsPiecesReadDarkerInEverySkin) {
  for (const std::string& art : testing::kPieceArts)
    for (int code = 0; code < kPieceCodeCount; ++code) {
      SCOPED_TRACE(art + " " + std::to_string(code));
      const double light = MedianLuma(Art(sprites::Piece(art, false, PieceType(code))).image);
      const double dark = MedianLuma(Art(sprites::Piece(art, true, PieceType(code))).image);
      // The median follows the larger part of the piece: 0.80 against 0.40 passes, 0.70 against
      // 0.40 does not.
      EXPECT_GT(light - dark, 0.35) << "light " << light << " dark " << dark;
      // The mean also counts a bright minority that the median ignores, so a wide light rim on a
      // dark body shows up here.
      EXPECT_LT(MeanLuma(Art(sprites::Piece(art, true, PieceType(code))).image), 0.45);
    }
}

TEST_F(ArtGeneratorTest, EveryPieceKindHasItsOwnShape) {
  // Starting b after a compares each pair once and never a kind with itself; eight kinds would
  // make 28 pairs a skin. Only the light side is compared.
  for (const std::string& art : testing::kPieceArts)
    for (int a = 0; a < kPieceCodeCount; ++a)
      for (int b = a + 1; b < kPieceCodeCount; ++b) {
        SCOPED_TRACE(art + " " + std::to_string(a) + " vs " + std::to_string(b));
        EXPECT_GT(MeanDifference(Art(sprites::Piece(art, false, PieceType(a))).image,
                                 Art(sprites::Piece(art, false, PieceType(b))).image),
                  0.02);
      }
}

TEST_F(ArtGeneratorTest, ItemIconsCanBeToldApart) {
  for (int a = 0; a < kCollectableTypeCount; ++a)
    for (int b = a + 1; b < kCollectableTypeCount; ++b) {
      SCOPED_TRACE(std::string(CollectableTypeName(CollectableType(a))) + " vs " +
                   std::string(CollectableTypeName(CollectableType(b))));
      // Half the difference asked of the pieces is enough for icons.
      EXPECT_GT(MeanDifference(Art(sprites::Item(CollectableType(a))).image,
                               Art(sprites::Item(CollectableType(b))).image),
                0.01);
    }
}

}  // namespace
}  // namespace eg
