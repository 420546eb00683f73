/*
 * Checks the arithmetic that turns world sprites, UI boxes and text into places on the screen.
 * World sprites go through a camera and a PixelView made for one area size, and the result is a
 * SpritePlace with its box, angle and tint. The other tests call the placement functions directly
 * with plain numbers. What they share is the rounding: edges and positions land on whole pixels,
 * so that neighbours meet exactly and text is not copied between pixels.
 */
#include "draw/ScreenPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/UIGraphic.h"
#include "engine/WorldSprite.h"
#include "draw/PixelView.h"

namespace eg {
namespace {

// A scene with the game's camera framing: 9.5 units up from the centre.
class ScreenPlacementTest : public ::testing::Test {
 protected:
  Engine engine;
  // Both pointers refer to objects of the engine's scene and are set in SetUp; camera is filled in
  // while LoadSceneNow runs the builder.
  Scene* scene = nullptr;
  Camera* camera = nullptr;

  void SetUp() override {
    engine.RegisterScene("T", [this](Scene& s) {
      SceneObject& o = s.CreateObject("camera");
      o.SetPosition({3.5f, 5.25f, -10});
      camera = &o.AddBehaviour<Camera>();
      camera->viewSize = 9.5f;
    });
    engine.LoadSceneNow("T");
    scene = engine.ActiveScene();
  }
  // Adds a new object on each call, and earlier ones stay in the scene; the tests place each
  // sprite on its own, so the extra ones do not matter.
  WorldSprite& Sprite(float x, float y) {
    SceneObject& o = scene->CreateObject("cell");
    o.SetPosition({x, y, 0});
    auto& s = o.AddBehaviour<WorldSprite>();
    s.sprite = "tile";
    return s;
  }
};

struct AreaCase {
  int width, height;
  float cameraX;
};

TEST_F(ScreenPlacementTest, NeighbouringCellsMeetWithNoGapAndNoOverlapAtOddSizes) {
  // The sizes give a cell a width that is not a whole number of pixels, 972 / 19 = 51.16 for the
  // first, so box widths must vary for the edges to meet. The last case shifts the camera sideways
  // to move the column edges to other fractions.
  for (const AreaCase c : {AreaCase{449, 972, 3.5f}, AreaCase{601, 1301, 3.5f}, AreaCase{1080, 2340, 3.5f},
                           AreaCase{601, 1301, 3.37f}}) {
    // Done before the view is made, so that the view is built from the camera where it now stands.
    camera->Object().SetPosition({c.cameraX, 5.25f, -10});
    const PixelView view(*camera, c.width, c.height);
    std::vector<std::vector<PixelRect>> boxes(8, std::vector<PixelRect>(8));
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        SpritePlace at;
        ASSERT_TRUE(ScreenPlacement::Sprite(Sprite(float(col), float(row)), view, at));
        EXPECT_TRUE(at.atRest);
        boxes[size_t(row)][size_t(col)] = at.box;
      }
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col + 1 < 8; ++col) {
        const PixelRect& a = boxes[size_t(row)][size_t(col)];
        const PixelRect& b = boxes[size_t(row)][size_t(col) + 1];
        EXPECT_EQ(a.x + a.w, b.x) << size << " row " << row << " col " << col;
        // The two loop variables change roles here: row picks the column, and col the lower of two
        // rows. World y grows upwards and screen y downwards, so the higher cell's bottom edge
        // must equal the lower cell's top edge.
        const PixelRect& below = boxes[size_t(col)][size_t(row)];
        const PixelRect& above = boxes[size_t(col) + 1][size_t(row)];
        EXPECT_EQ(above.y + above.h, below.y) << size << " col " << row << " row " << col;
      }
  }
}

struct PoseCase {
  std::string name;
  Vec3 scale;
  float rotation;
  bool atRest;
};

TEST_F(ScreenPlacementTest, OnlyAnUnturnedUnscaledUnmirroredSpriteIsAtRest) {
  const PixelView view(*camera, 601, 1301);
  // The last pose is off by 0.0005 and still counts as unscaled, so a scale that ends a hair away
  // from 1 is placed like a plain sprite.
  for (const PoseCase& c : {PoseCase{"plain", {1, 1, 1}, 0, true}, PoseCase{"growing", {1.2f, 1.2f, 1}, 0, false},
                            PoseCase{"turned", {1, 1, 1}, 15, false}, PoseCase{"mirrored", {-1, 1, 1}, 0, false},
                            PoseCase{"within rounding", {1.0005f, 0.9995f, 1}, 0, true}}) {
    WorldSprite& s = Sprite(2, 3);
    s.Object().SetLocalScale(c.scale);
    s.Object().SetLocalRotation(c.rotation);
    SpritePlace at;
    ASSERT_TRUE(ScreenPlacement::Sprite(s, view, at)) << c.name;
    EXPECT_EQ(at.atRest, c.atRest) << c.name;
    // The angle changes sign because y runs the other way on the screen. Mirroring is carried by a
    // negative width, not by the angle.
    EXPECT_FLOAT_EQ(at.angle, -c.rotation) << c.name;
    EXPECT_EQ(at.w < 0, c.scale.x < 0) << c.name;
    // The scaled box stays centred on the object whatever the mirroring.
    EXPECT_FLOAT_EQ(at.Left() + std::fabs(at.w) / 2, view.X(2)) << c.name;
  }
}

TEST_F(ScreenPlacementTest, ASpriteDrawsNothingWhenEmptyClearOrOffTheScreen) {
  const PixelView view(*camera, 601, 1301);
  SpritePlace at;
  WorldSprite& shaded = Sprite(2, 3);
  // The red channel goes from 1 to 0.5 and the green from 0.5 to 0.25, while the alpha stays 0.8.
  shaded.color = {1, 0.5f, 1, 0.8f};
  shaded.shade = 0.5f;
  ASSERT_TRUE(ScreenPlacement::Sprite(shaded, view, at));
  EXPECT_EQ(at.tint, (Rgba{0.5f, 0.25f, 0.5f, 0.8f})) << "the shade darkens the colour, not the alpha";
  WorldSprite& empty = Sprite(2, 3);
  empty.sprite.clear();
  EXPECT_FALSE(ScreenPlacement::Sprite(empty, view, at));
  WorldSprite& clear = Sprite(2, 3);
  clear.color.a = 0;
  EXPECT_FALSE(ScreenPlacement::Sprite(clear, view, at));
  // The view reaches from 5.25 - 9.5 to 5.25 + 9.5, so its top is at 14.75. A sprite at 40 is far
  // above it, while one at 15.2 has its lower edge at 14.7 and still shows a strip.
  EXPECT_FALSE(ScreenPlacement::Sprite(Sprite(2, 40), view, at));
  EXPECT_TRUE(ScreenPlacement::Sprite(Sprite(2, 15.2f), view, at)) << "half on the screen";
}

TEST(ScreenPlacement, NineSlicesTileTheBoxAndLeaveOutEmptyPieces) {
  const UiPlace at{10.5f, 20.25f, 101.3f, 40.7f, {}};
  SlicePiece pieces[9];
  // The art is 48 square with corners of 16, drawn with corners of 12 on the screen. The pieces
  // come row by row, so 4 is the middle and 8 the bottom right.
  ASSERT_EQ(ScreenPlacement::NineSlices(48, 48, 16, at, 12, pieces), 9);
  float area = 0;
  for (const SlicePiece& p : pieces) area += p.w * p.h;
  EXPECT_NEAR(area, at.w * at.h, 0.01f);
  EXPECT_EQ(pieces[0].from, (PixelRect{0, 0, 16, 16}));
  EXPECT_EQ(pieces[4].from, (PixelRect{16, 16, 16, 16}));
  EXPECT_FLOAT_EQ(pieces[4].x, at.x + 12);
  EXPECT_FLOAT_EQ(pieces[8].x + pieces[8].w, at.x + at.w);
  // Corners larger than half the box's height meet across it: no middle row.
  ASSERT_EQ(ScreenPlacement::NineSlices(48, 48, 16, at, 30, pieces), 6);
  // A corner of 30 is cut to half the height, 20.35, in both directions, so corners stay square.
  // With the middle row gone, piece 3 begins the bottom row.
  EXPECT_FLOAT_EQ(pieces[0].w, at.h / 2);
  EXPECT_FLOAT_EQ(pieces[0].h, at.h / 2);
  EXPECT_FLOAT_EQ(pieces[3].y, at.y + at.h / 2) << "the bottom row right under the top";
  // Art all corners has no middle to stretch.
  EXPECT_EQ(ScreenPlacement::NineSlices(32, 48, 16, at, 12, pieces), 6);
}

TEST(ScreenPlacement, WholePixelsRoundEachEdge) {
  // The size is the difference of the rounded edges, not the rounded size: 10.4 and 20.6 become 10
  // and 21, a width of 11, though 10.2 alone would round to 10. Boxes sharing an edge therefore
  // share it after rounding too, and a thin box may end up with no height.
  EXPECT_EQ(ScreenPlacement::WholePixels(10.4f, 2.6f, 20.6f, 3.4f), (PixelRect{10, 3, 11, 0}));
  EXPECT_EQ(ScreenPlacement::WholePixels(-0.6f, 0, 0.4f, 1), (PixelRect{-1, 0, 1, 1}));
}

TEST(ScreenPlacement, TextSizesAreCoarserWhenLarge) {
  struct Case {
    float points;
    int quantized;
  };
  // Up to 40 sizes go in steps of 1, then in steps of 4, so 43 becomes 44, and past 96 in steps of
  // 8, so 101 becomes 104. Fewer distinct sizes mean fewer labels to make. A size below 1 gives 0.
  for (const Case c : {Case{0.9f, 0}, Case{1, 1}, Case{17.4f, 17}, Case{40, 40}, Case{41, 40}, Case{43, 44},
                       Case{96, 96}, Case{99, 96}, Case{101, 104}})
    EXPECT_EQ(ScreenPlacement::QuantizedTextSize(c.points), c.quantized) << c.points;
  // A scale within a few hundredths of 1 becomes exactly 1, so the text is copied unscaled; 0.95
  // is too far off and is kept.
  EXPECT_EQ(ScreenPlacement::NativeOr(1.03f), 1.0f);
  EXPECT_EQ(ScreenPlacement::NativeOr(0.95f), 0.95f);
  EXPECT_EQ(ScreenPlacement::TextAt(43).size, 44);
  EXPECT_FLOAT_EQ(ScreenPlacement::TextAt(42).k, 42.0f / 44) << "copied scaled by what rounding took";
}

TEST(ScreenPlacement, ATextIsWrappedOnlyWhenWiderThanItsBoxByMoreThanAPixel) {
  EXPECT_EQ(ScreenPlacement::WrapWidth(100, 101, 1), 0);
  EXPECT_EQ(ScreenPlacement::WrapWidth(100, 102, 1), 100);
  EXPECT_EQ(ScreenPlacement::WrapWidth(100, 90, 1.2f), 83) << "in the text's own pixels";
  EXPECT_EQ(ScreenPlacement::WrapWidth(0, 500, 1), 0) << "a box of no width does not wrap";
}

TEST(ScreenPlacement, UiTextIsAlignedInItsRectangleAtWholePixels) {
  const UiPlace at{10, 100, 200, 50, {}};
  struct Case {
    TextAlign align;
    float x;
  };
  // The text is 90.4 wide in a box from 10 to 210: centred it starts at 10 + 109.6 / 2 = 64.8,
  // rounded to 65, and on the right at 119.6, rounded to 120. The height is centred in each case:
  // 100 + (50 - 20) / 2 = 115.
  for (const Case c : {Case{TextAlign::Left, 10}, Case{TextAlign::Center, 65}, Case{TextAlign::Right, 120}}) {
    const Vec2 p = ScreenPlacement::UiTextAt(at, 90.4f, 20, ScreenPlacement::AlignIndex(c.align));
    EXPECT_EQ(p.x, c.x) << int(c.align);
    EXPECT_EQ(p.y, 115);
  }
}

}  // namespace
}  // namespace eg
