// The game scene's layout on every shape of screen the game supports: no
// label or icon lies on another, windows hold their contents, and on a wide
// screen the bars stand beside the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/HudLayout.h"
#include "menus/LazyPanel.h"
#include "engine/Camera.h"
#include "engine/LayoutRect.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"
#include "support/TestGame.h"

namespace eg {
namespace {

struct Size {
  int w, h;
};
const Size kSizes[] = {{449, 972},   {601, 1301},  {1080, 1920}, {1080, 2340},
                       {1536, 2048}, {1920, 1080}, {1280, 720},  {2520, 1080},
                       {1440, 1080}, {1024, 768}};

std::string Name(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

TestGame::Options At(Size s) {
  TestGame::Options options;
  options.screenWidth = s.w;
  options.screenHeight = s.h;
  return options;
}

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kSlack = 0.5f;  // pixels
  return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
         a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 0.5f;
  return inner.x + kSlack >= outer.x && inner.y + kSlack >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// Something that shows: a label with text, or an image with a picture. A
// plain fill stretched over its parent is a background.
bool Shows(const SceneObject& o) {
  if (const auto* text = o.FindBehaviour<UIText>()) return !text->text.empty();
  const auto* image = o.FindBehaviour<UIImage>();
  const auto* rect = o.FindBehaviour<LayoutRect>();
  if (!image || !rect) return false;
  const bool stretched = rect->anchorMin.x == 0 && rect->anchorMax.x == 1 && rect->anchorMin.y == 0 &&
                         rect->anchorMax.y == 1;
  return !stretched;
}

Rect RectOf(const SceneObject& o) { return o.FindBehaviour<LayoutRect>()->ScreenRect(); }

// The parts of the screen a player reads first: the top bar, the item bar
// and the windows of a run.
const char* const kPanels[] = {"UpperBar",      "MiniShop",        "MenuUI",       "StartGameUI",
                               "HelpMenuPanel", "RunSummaryPanel", "WinGameWindowPanel"};

void CheckChildren(const SceneObject& parent, bool insideParent) {
  std::vector<const SceneObject*> shown;
  for (const SceneObject* c : parent.Children())
    if (c->FindBehaviour<LayoutRect>() && Shows(*c)) shown.push_back(c);
  for (size_t i = 0; i < shown.size(); ++i) {
    if (insideParent) {
      EXPECT_TRUE(Inside(RectOf(*shown[i]), RectOf(parent))) << shown[i]->Name() << " leaves " << parent.Name();
    }
    for (size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(Overlap(RectOf(*shown[i]), RectOf(*shown[j])))
          << shown[i]->Name() << " and " << shown[j]->Name() << " in " << parent.Name();
  }
  // A button's caption and its icon are its children too.
  for (const SceneObject* c : parent.Children()) CheckChildren(*c, false);
}

TEST(HudLayout, NoLabelOrIconLiesOnAnotherAndWindowsHoldTheirContentsAtEverySupportedSize) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(Name(size));
    TestGame game(At(size));
    game.StartGame();
    LazyPanel::FillAll(game.scene());  // the windows not shown yet
    for (const char* panel : kPanels) {
      SCOPED_TRACE(panel);
      const SceneObject* o = game.scene().FindByName(panel);
      ASSERT_NE(o, nullptr);
      CheckChildren(*o, true);
      EXPECT_TRUE(Inside(RectOf(*o), {0, 0, float(size.w), float(size.h)})) << "off the screen";
    }
  }
}

// The board's columns on the screen, in pixels from the left.
void BoardColumns(TestGame& game, float& left, float& right) {
  const Camera& camera = *game.scene().MainCamera();
  left = camera.WorldToScreen({-0.5f, 0, 0}).x;
  right = camera.WorldToScreen({7.5f, 0, 0}).x;
}

TEST(HudLayout, OnAWideScreenTheBoardStaysCentredWithTheBarsBesideIt) {
  for (const Size size : kSizes) {
    if (size.w <= size.h) continue;
    SCOPED_TRACE(Name(size));
    TestGame game(At(size));
    game.StartGame();
    EXPECT_TRUE(game.scene().FindFirst<HudLayout>()->Landscape());
    float left = 0, right = 0;
    BoardColumns(game, left, right);
    EXPECT_NEAR(left + right, float(size.w), 1.0f) << "centred";
    const Rect top = RectOf(*game.scene().FindByName("UpperBar"));
    const Rect items = RectOf(*game.scene().FindByName("MiniShop"));
    EXPECT_LE(top.x + top.width, left) << "the top bar left of the board";
    EXPECT_GE(items.x, right) << "the item bar right of the board";
    EXPECT_GT(top.y + top.height, float(size.h) * 0.9f) << "at the top";
    EXPECT_LT(items.y, float(size.h) * 0.1f) << "at the bottom";
    // The board fills the height: row 0's lower edge on the window's.
    EXPECT_NEAR(game.scene().MainCamera()->WorldToScreen({0, -0.5f, 0}).y, 0, 1.0f);
  }
}

TEST(HudLayout, OnAPortraitScreenTheBarsRunAlongTheEdgesAndTheBoardStandsOnTheItemBar) {
  for (const Size size : kSizes) {
    if (size.w > size.h) continue;
    SCOPED_TRACE(Name(size));
    TestGame game(At(size));
    game.StartGame();
    const Rect top = RectOf(*game.scene().FindByName("UpperBar"));
    const Rect items = RectOf(*game.scene().FindByName("MiniShop"));
    EXPECT_NEAR(top.width, float(size.w), 1.0f);
    EXPECT_NEAR(top.y + top.height, float(size.h), 1.0f);
    const float boardBottom = game.scene().MainCamera()->WorldToScreen({0, -0.5f, 0}).y;
    EXPECT_LE(items.y + items.height, boardBottom + 1) << "under the board, hiding no row";
    const float scale = game.scene().FindByName("MiniShop")->FindBehaviour<LayoutRect>()->ScaleFactor();
    EXPECT_NEAR(items.y, 12 * scale, 1.0f) << "on the lower edge";
    EXPECT_NEAR(boardBottom - (items.y + items.height), 12 * scale, 1.0f) << "no band between them";
  }
}

}  // namespace
}  // namespace eg
