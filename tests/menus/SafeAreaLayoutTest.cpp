// The bars keep clear of what a phone's system covers.
#include "menus/HudLayout.h"

#include <gtest/gtest.h>

#include "engine/LayoutRect.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// The rectangle is in screen units with y growing upwards, so y + height is the top edge.
Rect RectOf(TestGame& game, const char* name) {
  return game.scene().FindByName(name)->FindBehaviour<LayoutRect>()->ScreenRect();
}

// The insets are set before the event is raised, so whoever lays out again on it finds the new
// values. The first number is the top and the third the bottom; the tests keep the two sides
// equal.
void Inset(TestGame& game, Screen::Insets insets) {
  game.engine().screen.safeArea = insets;
  game.engine().onScreenResized.Invoke();
}

TEST(SafeAreaLayout, InPortraitTheTopBarGoesBelowTheTopInsetAndAStripOfItsColourFillsTheEdge) {
  TestGame game;  // 1080 x 2340
  game.StartGame();
  const Rect before = RectOf(game, "UpperBar");
  EXPECT_FLOAT_EQ(before.y + before.height, 2340);
  EXPECT_FLOAT_EQ(RectOf(game, "UpperBarInset").height, 0);

  Inset(game, {90, 0, 60, 0});
  const Rect bar = RectOf(game, "UpperBar");
  // The bar's top edge comes down from 2340 to 2250 and its height stays: it moves and does not
  // shrink.
  EXPECT_FLOAT_EQ(bar.y + bar.height, 2340 - 90);
  EXPECT_FLOAT_EQ(bar.height, before.height);
  const Rect front = RectOf(game, "UpperBarFront");  // the menu button's place follows it
  EXPECT_FLOAT_EQ(front.y, bar.y);
  const Rect strip = RectOf(game, "UpperBarInset");
  // The strip runs from 2250 up to 2340 over the full width, so no gap is left above the bar.
  EXPECT_FLOAT_EQ(strip.y, 2340 - 90);
  EXPECT_FLOAT_EQ(strip.height, 90);
  EXPECT_FLOAT_EQ(strip.x, 0);
  EXPECT_FLOAT_EQ(strip.width, 1080);

  // Taking the insets away must give back the very same rectangle, so repeated changes cannot add
  // up.
  Inset(game, {});
  EXPECT_EQ(RectOf(game, "UpperBar"), before);
}

TEST(SafeAreaLayout, OnAWideScreenTheColumnAndTheItemBarKeepClearOfTheSideInsets) {
  TestGame::Options wide;
  wide.screenWidth = 2340;
  wide.screenHeight = 1080;
  TestGame game(wide);
  game.StartGame();
  const Rect column = RectOf(game, "UpperBar");
  const Rect items = RectOf(game, "MiniShop");
  // Insets wider than the bars' free room beside them: each bar, standing
  // by the board's edge, gives way on its outer side.
  constexpr float kSide = 600;
  // Both bars must reach into the inset zones, below 600 on the left and beyond 1740 on the right,
  // or nothing would have to give way.
  ASSERT_LT(column.x, kSide);
  ASSERT_GT(items.x + items.width, 2340 - kSide);
  Inset(game, {0, int(kSide), 40, int(kSide)});
  const Rect bar = RectOf(game, "UpperBar");
  EXPECT_GE(bar.x, kSide) << "clear of the left inset";
  // The inner edge stays while the outer one moves in, so the bar becomes narrower instead of
  // sliding over the board.
  EXPECT_FLOAT_EQ(bar.x + bar.width, column.x + column.width) << "still by the board";
  const Rect moved = RectOf(game, "MiniShop");
  EXPECT_LE(moved.x + moved.width, 2340 - kSide) << "clear of the right inset";
  EXPECT_FLOAT_EQ(moved.x, items.x) << "still by the board";
  // The bottom inset lifts the item bar by its full 40.
  EXPECT_FLOAT_EQ(moved.y, items.y + 40);
}

}  // namespace
}  // namespace eg
