/*
 * Checks how UI elements are laid out, stacked, hit and fed pointer events, on a small scene built
 * in code. The fixture registers a scene builder, loads it and runs one frame before the test
 * body. Tests then either read rects and lists straight from the scene, or queue pointer events,
 * run a frame and look at the click count, the drag log or what the input reports to the game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "scenes/UiBuilder.h"

namespace eg {
namespace {

using UI = UiBuilder;

// Logs drag callbacks as text, so one comparison covers their order, their number and their
// positions.
class Dragged : public Behaviour, public UIDragHandler {
 public:
  std::vector<std::string> calls;
  void OnBeginDrag(Vec2 p) override { calls.push_back("begin " + Xy(p)); }
  void OnDrag(Vec2 p) override { calls.push_back("drag " + Xy(p)); }
  void OnEndDrag(Vec2 p) override { calls.push_back("end " + Xy(p)); }

 private:
  // The casts drop fractions, so 130.9 would be logged as 130; the tests use whole pixels.
  static std::string Xy(Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
};

// A 1080 × 1920 screen (scale 1) with a panel, a button on it and a drag
// handle, so canvas units are pixels unless a test changes the screen.
class UISystemTest : public ::testing::Test {
 protected:
  Engine engine;
  SceneObject* canvas = nullptr;
  UIImage* panel = nullptr;
  UIButton* button = nullptr;
  Dragged* handle = nullptr;
  int clicks = 0;

  void SetUp() override {
    engine.screen = {1080, 1920};
    // The builder fills in the fixture's pointers when the scene loads; until LoadSceneNow below
    // they are null.
    engine.RegisterScene("T", [this](Scene& scene) {
      canvas = &UI::Canvas(scene, "Canvas");
      panel = &UI::Image(scene, *canvas, "Panel", UI::Centered({0, 0}, {600, 600}), Rgba::White());
      button = &UI::Button(scene, panel->Object(), "Button", UI::Centered({0, 0}, {200, 100}),
                           "Go", [this] { ++clicks; });
      auto& h = UI::Image(scene, *canvas, "Handle", UI::At({0, 0}, {100, 100}, {100, 100}),
                          Rgba::White());
      handle = &h.Object().AddBehaviour<Dragged>();
    });
    engine.LoadSceneNow("T");
    Frame();
  }
  void Frame() { engine.Frame(1.0 / 60); }
  // Each pointer helper runs a frame after queueing, so a press and its release land in separate
  // frames.
  void Press(float x, float y) { engine.input.QueuePress({x, y, 0}); Frame(); }
  void Move(float x, float y) { engine.input.QueueMove({x, y, 0}); Frame(); }
  void Release(float x, float y) { engine.input.QueueRelease({x, y, 0}); Frame(); }
  // The behaviour's object must carry a LayoutRect, as the result of the lookup is used unchecked.
  Rect RectOf(const Behaviour& b) { return b.Object().FindBehaviour<LayoutRect>()->ScreenRect(); }
};

TEST_F(UISystemTest, AnchorsPivotAndOffsetPlaceRectsInScreenPixels) {
  EXPECT_EQ(RectOf(*panel), (Rect{240, 660, 600, 600}));
  EXPECT_EQ(RectOf(*button), (Rect{440, 910, 200, 100}));
  EXPECT_EQ(RectOf(*handle), (Rect{50, 50, 100, 100}));

  // A stretched element follows its parent, with the size delta added.
  auto& rect = *button->Object().FindBehaviour<LayoutRect>();
  // The panel is 600 by 600 around (540, 960). The button becomes 600 - 100 = 500 wide and 600 -
  // 200 = 400 high, its centre moves to x = 550, and its corner lands at (300, 760).
  rect.SetAnchors({0, 0}, {1, 1});
  rect.extraSize = {-100, -200};
  rect.offset = {10, 0};
  EXPECT_EQ(RectOf(*button), (Rect{300, 760, 500, 400}));
}

TEST_F(UISystemTest, TheCanvasScalesByTheTighterSideOfTheReferenceScreen) {
  struct Case {
    int width, height;
    float scale;
  };
  // The smaller ratio to 1080 × 1920 wins: 1536 × 2048 gives 1.42 and 1.07, so the height decides;
  // 2160 × 1920 gives 2 and 1, so the scale stays 1.
  for (const Case c : {Case{1080, 2340, 1.0f}, Case{540, 960, 0.5f}, Case{1536, 2048, 2048 / 1920.0f},
                       Case{2160, 1920, 1.0f}}) {
    // No frame runs after this, so the rect must follow the new screen size as soon as it is read.
    engine.screen = {c.width, c.height};
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Rect r = RectOf(*panel);
    EXPECT_FLOAT_EQ(r.width, 600 * c.scale);
    EXPECT_FLOAT_EQ(r.Center().x, c.width / 2.0f);
    EXPECT_FLOAT_EQ(r.Center().y, c.height / 2.0f);
  }
}

TEST_F(UISystemTest, SetScreenPositionMovesThePivotThere) {
  // At scale 0.5 a canvas unit is half a pixel, so mixing up the two units would show.
  engine.screen = {540, 960};
  auto& rect = *handle->Object().FindBehaviour<LayoutRect>();
  rect.SetScreenPosition({300, 400});
  EXPECT_FLOAT_EQ(rect.ScreenPosition().x, 300);
  EXPECT_FLOAT_EQ(rect.ScreenPosition().y, 400);
}

TEST_F(UISystemTest, HitTestListsEveryTargetTopmostFirstWithTags) {
  button->Object().SetTag("Action");
  auto hits = UISystem::HitTestAll(*engine.ActiveScene(), {540, 960});
  ASSERT_EQ(hits.size(), 2u);  // the caption label is no hit-testable
  EXPECT_EQ(hits[0].object, &button->Object());
  EXPECT_EQ(hits[0].tag, "Action");
  EXPECT_EQ(hits[1].object, &panel->Object());

  // The button is the panel's child, so hiding the panel must remove both hits.
  panel->Object().SetActive(false);
  EXPECT_TRUE(UISystem::HitTestAll(*engine.ActiveScene(), {540, 960}).empty());
}

TEST_F(UISystemTest, ALaterCanvasSortOrderDrawsOnTop) {
  Scene& scene = *engine.ActiveScene();
  SceneObject& front = UI::Canvas(scene, "Front", 5);
  UI::Image(scene, front, "Cover", UI::Fill(), Rgba::White());
  // Canvas now outranks Front's 5, although Front was created later. The list runs from bottom to
  // top, and Handle ends it as the last image added to Canvas.
  canvas->FindBehaviour<Canvas>()->sortOrder = 9;
  auto order = UISystem::DrawOrder(scene);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front()->Name(), "Cover");
  EXPECT_EQ(order.back()->Name(), "Handle");
}

TEST_F(UISystemTest, AClickNeedsPressAndReleaseOverTheSameInteractableButton) {
  struct Case {
    const char* name;
    Vec2 press, release;
    bool interactable;
    int clicks;
  };
  // The button covers x 440 to 640 and y 910 to 1010. The point (540, 1200) misses it but still
  // lies on the panel.
  const Case cases[] = {
      {"press and release on it", {540, 960}, {560, 950}, true, 1},
      {"released off it", {540, 960}, {540, 1200}, true, 0},
      {"pressed off it", {540, 1200}, {540, 960}, true, 0},
      {"not interactable", {540, 960}, {540, 960}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    button->interactable = c.interactable;
    Press(c.press.x, c.press.y);
    Release(c.release.x, c.release.y);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(UISystemTest, APressOnAnyUiGraphicIsHiddenFromTheGame) {
  struct Case {
    const char* name;
    Vec2 at;
    bool gameSeesIt;
  };
  const Case cases[] = {
      {"on the button", {540, 960}, false},
      {"on the plain panel", {300, 700}, false},
      {"on the bare screen", {540, 1700}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.input.QueuePress({c.at.x, c.at.y, 0});
    Frame();
    // The raw press is reported even over UI; GetPointerDown is the query that hides it.
    EXPECT_TRUE(engine.input.PressedThisFrame());
    EXPECT_EQ(engine.input.GetPointerDown(), c.gameSeesIt);
    // Ends the press, so the next case starts with the pointer up.
    Release(c.at.x, c.at.y);
  }
}

TEST_F(UISystemTest, DragStartsPastTheThresholdAndEndsOnRelease) {
  Press(100, 100);
  Move(105, 104);  // within 10 px: still a press
  EXPECT_TRUE(handle->calls.empty());
  // 30 px from the press point passes the threshold. Begin and the first drag come in the same
  // frame, both at the current pointer position and not where the press was.
  Move(130, 100);
  Move(130, 100);  // no movement, no drag event
  Move(160, 120);
  // The release moves the pointer too, but that yields just the end event, with no drag to (170,
  // 125) before it.
  Release(170, 125);
  const std::vector<std::string> expected = {"begin 130,100", "drag 130,100", "drag 160,120",
                                             "end 170,125"};
  EXPECT_EQ(handle->calls, expected);
}

TEST_F(UISystemTest, AButtonDestroyedWhilePressedIsForgottenSafely) {
  Press(540, 960);
  engine.ActiveScene()->Destroy(button->Object());
  // The frame lets the UI run with its pressed button gone before the release arrives at the same
  // spot, where the panel still lies.
  Frame();
  Release(540, 960);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace eg
