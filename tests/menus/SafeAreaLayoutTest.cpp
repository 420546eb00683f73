// The bars keep clear of what a phone's system covers.
#include "menus/HudLayout.h"

#include <gtest/gtest.h>

#include "engine/LayoutRect.h"
#include "support/TestGame.h"

namespace eg {
namespace {

Rect RectOf(TestGame& game, const char* name) {
  return game.scene().FindByName(name)->FindBehaviour<LayoutRect>()->ScreenRect();
}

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
  EXPECT_FLOAT_EQ(bar.y + bar.height, 2340 - 90);
  EXPECT_FLOAT_EQ(bar.height, before.height);
  const Rect front = RectOf(game, "UpperBarFront");  // the menu button's place follows it
  EXPECT_FLOAT_EQ(front.y, bar.y);
  const Rect strip = RectOf(game, "UpperBarInset");
  EXPECT_FLOAT_EQ(strip.y, 2340 - 90);
  EXPECT_FLOAT_EQ(strip.height, 90);
  EXPECT_FLOAT_EQ(strip.x, 0);
  EXPECT_FLOAT_EQ(strip.width, 1080);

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
  Inset(game, {0, 100, 40, 100});
  EXPECT_FLOAT_EQ(RectOf(game, "UpperBar").x, column.x + 100);
  const Rect moved = RectOf(game, "MiniShop");
  EXPECT_FLOAT_EQ(moved.x + moved.width, items.x + items.width - 100);
  EXPECT_FLOAT_EQ(moved.y, items.y + 40);
}

}  // namespace
}  // namespace eg
