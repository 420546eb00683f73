// The scene walk both backends draw by, on a painter that records what it
// is handed: the order of a frame, where the background goes, and how a
// label or an image too big for its place is made to fit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "draw/SceneWalk.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/UIGraphic.h"
#include "engine/WorldLine.h"
#include "engine/WorldSprite.h"
#include "engine/WorldText.h"
#include "scenes/UiBuilder.h"

namespace eg {
namespace {

using UI = UiBuilder;

// A 1080 × 1920 game area: the UI at a scale of 1, the camera 100 pixels a
// world unit over the origin.
constexpr PixelRect kArea{0, 0, 1080, 1920};
// Half the height of the view in world units: 1920 / (2 x 9.6) gives the 100 pixels a unit.
constexpr float kViewSize = 9.6f;
constexpr Rgba kGround{0.2f, 0.4f, 0.6f, 1};

// Stands in for a backend. It logs what the walk asks for, and its answers are set by the test
// through the public fields, so each choice the walk makes can be brought about without drawing a
// pixel.
class RecordingPainter : public ScenePainter {
 public:
  std::vector<std::string> calls;
  // Holds the rectangles of the latest fill only, while calls keeps every fill.
  std::vector<PixelRect> background;
  std::set<std::string> opaque;     // sprites copied opaque at whole pixels
  std::set<std::string> exactUi;    // UI sprites it has an exact image for
  std::set<std::string> slicedArt;  // UI sprites with a nine-slice corner
  // What RemakesWideLabels answers: true has the walk ask for a smaller label, false has it copy
  // the first one scaled down.
  bool remakes = true;
  struct Made {
    int size, wrap, rim;
  };
  std::vector<Made> labels;
  struct Copied {
    float x, y, k;
  };
  std::vector<Copied> copies;
  struct Scaled {
    PixelRect box;
    float angle;
    // The number of slices handed over; 0 means that the image is drawn whole.
    size_t pieces;
  };
  std::vector<Scaled> scaled;

  void Begin(const PixelRect&) override { calls.push_back("begin"); }
  void End() override { calls.push_back("end"); }
  void FillBackground(Rgba colour, const std::vector<PixelRect>& rects) override {
    // Any colour other than the test camera's is logged as "black", so the ground colour must not
    // be black itself.
    calls.push_back(colour == kGround ? "background" : "black");
    background = rects;
  }
  void StartWorld(size_t count) override { calls.push_back("world of " + std::to_string(count)); }
  std::optional<PixelRect> PlaceSprite(size_t index, const WorldSprite& sprite,
                                       const SpritePlace& at) override {
    calls.push_back("place " + std::to_string(index));
    // A returned box tells the walk that the sprite hides everything behind it there, so the
    // background can be left out; nullopt means it must be filled.
    if (opaque.count(sprite.sprite)) return at.box;
    return std::nullopt;
  }
  void DrawSprite(size_t index) override { calls.push_back("sprite " + std::to_string(index)); }
  void FillQuad(const Vec2 (&)[4], Rgba) override { calls.push_back("line"); }
  float LineHeightRatio() override { return 1; }
  bool RemakesWideLabels() const override { return remakes; }
  // Half as wide as high a letter, as high as its size.
  std::optional<LabelSize> MakeLabel(const LabelRequest& request) override {
    calls.push_back("label " + request.text);
    labels.push_back({request.size, request.wrap, request.rim});
    const int letters = int(request.text.size());
    // Letters on a line when wrapping, at least one even if the width is less than a letter. At
    // size 40 a letter is 20 wide, so a wrap of 200 holds 10.
    const int perLine = request.wrap > 0 ? std::max(1, request.wrap / (request.size / 2)) : letters;
    // Division rounded up: 12 letters at 10 a line give (12 + 9) / 10 = 2 lines.
    const int lines = (letters + perLine - 1) / perLine;
    return LabelSize{std::min(letters, perLine) * request.size / 2, lines * request.size};
  }
  void CopyLabel(float x, float y, float k, Rgba) override { copies.push_back({x, y, k}); }
  std::optional<UiArt> UiArtOf(const std::string& sprite) override {
    // A corner of 0 marks art that has no nine-slice.
    return UiArt{48, 48, slicedArt.count(sprite) ? 16 : 0};
  }
  bool CopyUiExact(const UiImagePlace& image) override {
    // Returning false makes the walk go on to CopyUiScaled with the same image.
    if (!exactUi.count(image.sprite)) return false;
    calls.push_back("exact " + image.sprite);
    return true;
  }
  void CopyUiScaled(const UiImagePlace& image, std::span<const SlicePiece> slices) override {
    calls.push_back("scaled " + image.sprite);
    scaled.push_back({image.at.box, image.angle, slices.size()});
  }
};

// Holds one engine and one painter for a test. Load builds and activates a scene, and Draw then
// walks the active scene, so Load has to come first.
class SceneWalkTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.screen = {kArea.w, kArea.h}; }

  // A scene of its own each time, with the camera and what `build` adds.
  void Load(const std::function<void(Scene&)>& build) {
    // A new name each time, since the tests that loop over cases load several scenes into the same
    // engine.
    const std::string name = "T" + std::to_string(++scenes);
    // The builder is captured by copy, so the registered scene does not depend on the function
    // object passed to Load.
    engine.RegisterScene(name, [build](Scene& s) {
      SceneObject& o = s.CreateObject("Main Camera");
      o.SetTag("MainCamera");
      // The camera looks along growing z from -10, so an object with a larger z is farther away
      // and is drawn earlier.
      o.SetPosition({0, 0, -10});
      auto& camera = o.AddBehaviour<Camera>();
      camera.viewSize = kViewSize;
      camera.background = kGround;
      build(s);
    });
    engine.LoadSceneNow(name);
  }
  static WorldSprite& Sprite(Scene& s, const std::string& sprite, Vec3 at) {
    SceneObject& o = s.CreateObject(sprite);
    o.SetPosition(at);
    auto& w = o.AddBehaviour<WorldSprite>();
    w.sprite = sprite;
    return w;
  }
  static WorldText& Text(Scene& s, const std::string& text, float maxWidth) {
    auto& t = s.CreateObject("label").AddBehaviour<WorldText>();
    t.text = text;
    t.size = 0.3f;  // 30 pixels a line
    t.maxWidth = maxWidth;
    return t;
  }
  void Draw() { SceneWalk(painter).Draw(engine.ActiveScene(), kArea); }

  Engine engine;
  int scenes = 0;
  RecordingPainter painter;
};

TEST_F(SceneWalkTest, EverySpriteIsPlacedBeforeTheBackgroundThenTheWorldFarToNearThenTheUi) {
  Load([](Scene& s) {
    Sprite(s, "near", {0, 0, 1});
    auto& line = s.CreateObject("line").AddBehaviour<WorldLine>();
    line.points[0] = {0, 0, 3}, line.points[1] = {1, 1, 3};
    line.width = 0.1f;
    Sprite(s, "far", {0, 0, 5});
    SceneObject& canvas = UI::Canvas(s, "Canvas");
    UI::Image(s, canvas, "Panel", UI::Centered({0, 0}, {400, 300}), Rgba::White(), "panel");
    UI::Label(s, canvas, "Title", UI::Centered({0, 0}, {400, 100}), "Hi", 40);
  });
  Draw();
  // Indices follow the drawing order, not the order of creation: "far" at z 5 is 0, the line at z
  // 3 is 1 and "near" at z 1 is 2. The line takes an index but is not placed, hence "place 0" and
  // "place 2". Placing comes before the background because its answers decide where the background
  // is needed.
  EXPECT_EQ(painter.calls, (std::vector<std::string>{"begin", "world of 3", "place 0", "place 2",
                                                     "background", "sprite 0", "line", "sprite 2",
                                                     "scaled panel", "label Hi", "end"}));
}

TEST_F(SceneWalkTest, TheBackgroundGoesOnlyWhereNoOpaqueSpriteHidesIt) {
  Load([](Scene& s) {
    Sprite(s, "tile", {0, 0, 1});
    Sprite(s, "ghost", {3, 3, 1});  // see-through: the background shows under it
  });
  painter.opaque = {"tile"};
  Draw();
  // One world unit is 100 pixels and the origin is at (540, 960), so the sprite's box starts 50
  // pixels to the left of and above that.
  const PixelRect tile{490, 910, 100, 100};
  long filled = 0;
  for (const PixelRect& r : painter.background) {
    filled += long(r.w) * r.h;
    // Strict comparisons, so rectangles that only share an edge with the tile do not count as
    // overlapping it.
    const bool overlaps =
        r.x < tile.x + tile.w && tile.x < r.x + r.w && r.y < tile.y + tile.h && tile.y < r.y + r.h;
    EXPECT_FALSE(overlaps) << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
  // Everything but the tile's 10000 pixels is filled, so the ghost's place is included.
  EXPECT_EQ(filled, long(kArea.w) * kArea.h - long(tile.w) * tile.h);
}

TEST_F(SceneWalkTest, WithoutASceneTheWholeAreaIsBlack) {
  SceneWalk(painter).Draw(nullptr, kArea);
  // No "world of" entry: without a scene the walk fills the area and stops.
  EXPECT_EQ(painter.calls, (std::vector<std::string>{"begin", "black", "end"}));
  ASSERT_EQ(painter.background.size(), 1u);
  EXPECT_EQ(painter.background[0], (PixelRect{0, 0, kArea.w, kArea.h}));
}

// A label 30 pixels a line: "1234" is 60 pixels wide at its size.
TEST_F(SceneWalkTest, AWorldLabelTooWideIsMadeAgainSmallerOrScaledDownAsThePainterDoes) {
  struct Case {
    const char* name;
    bool remakes;
    float maxWidth;
    std::vector<int> sizes;  // of the labels made
    float k;
  };
  // The limits are in world units: 0.9 is 90 pixels and holds the 60 wide label, 0 sets no limit,
  // and 0.4 is 40 pixels. A painter that remakes gets size 30 x 40 / 60 = 20 and copies it at 1;
  // the other keeps size 30 and copies it at 40 / 60.
  for (const Case& c :
       {Case{"fits", true, 0.9f, {30}, 1}, Case{"no width to hold to", false, 0, {30}, 1},
        Case{"made again", true, 0.4f, {30, 20}, 1},
        Case{"scaled down", false, 0.4f, {30}, 40.0f / 60}}) {
    SCOPED_TRACE(c.name);
    // Clears the records of the case before; the painter's settings go with them, so they have to
    // be set after this.
    painter = RecordingPainter{};
    painter.remakes = c.remakes;
    Load([&c](Scene& s) { Text(s, "1234", c.maxWidth); });
    Draw();
    std::vector<int> sizes;
    for (const RecordingPainter::Made& l : painter.labels) sizes.push_back(l.size);
    EXPECT_EQ(sizes, c.sizes);
    ASSERT_EQ(painter.copies.size(), 1u);
    EXPECT_FLOAT_EQ(painter.copies[0].k, c.k);
    // Four letters of half the size each make the label twice its size wide, before the copy's
    // scale.
    const float width = float(sizes.back() * 2) * painter.copies[0].k;
    EXPECT_FLOAT_EQ(painter.copies[0].x, std::round(540 - width / 2)) << "centred on its object";
    EXPECT_LE(width, c.maxWidth > 0 ? c.maxWidth * 100 + 0.01f : 1e9f);
    EXPECT_GE(painter.labels.back().rim, 1) << "always outlined";
  }
}

TEST_F(SceneWalkTest, AUiTextWiderThanItsBoxIsWrappedInIt) {
  Load([](Scene& s) {
    SceneObject& canvas = UI::Canvas(s, "Canvas");
    UI::Label(s, canvas, "Note", UI::Centered({0, 0}, {200, 100}), "twelve chars", 40);
  });
  Draw();
  // The first label is made without wrapping to measure it: 12 letters of 20 pixels are 240, more
  // than the box's 200, so a second one is made with a wrap.
  ASSERT_EQ(painter.labels.size(), 2u);
  EXPECT_EQ(painter.labels[0].wrap, 0);
  EXPECT_EQ(painter.labels[1].wrap, 200);
  ASSERT_EQ(painter.copies.size(), 1u);
  EXPECT_EQ(painter.copies[0].x, 440) << "the wrapped block, 200 wide, centred in the box";
}

TEST_F(SceneWalkTest, AUiImageIsCopiedExactWhereItCanElseScaledInNinePiecesOrWholeAndTurned) {
  struct Case {
    const char* name;
    bool exact, sliced;
    float rotation;
    const char* call;
    size_t pieces;
    float angle;
  };
  // The first case has slices as well, to show that an exact copy is preferred. The sliced image
  // is turned by 30 degrees in the scene but is handed over with an angle of 0; only the whole
  // image is turned, with the sign reversed for the screen.
  for (const Case& c : {Case{"exact", true, true, 0, "exact disc", 0, 0},
                        Case{"sliced", false, true, 30, "scaled disc", 9, 0},
                        Case{"turned", false, false, 30, "scaled disc", 0, -30}}) {
    SCOPED_TRACE(c.name);
    painter = RecordingPainter{};
    if (c.exact) painter.exactUi = {"disc"};
    if (c.sliced) painter.slicedArt = {"disc"};
    Load([&c](Scene& s) {
      SceneObject& canvas = UI::Canvas(s, "Canvas");
      UI::Image(s, canvas, "Disc", UI::Centered({0, 0}, {300, 300}), Rgba::White(), "disc")
          .Object()
          .SetLocalRotation(c.rotation);
    });
    Draw();
    // The last call is "end", so the one before it is the image's.
    EXPECT_EQ(painter.calls[painter.calls.size() - 2], c.call);
    if (c.exact) continue;
    ASSERT_EQ(painter.scaled.size(), 1u);
    EXPECT_EQ(painter.scaled[0].pieces, c.pieces);
    EXPECT_FLOAT_EQ(painter.scaled[0].angle, c.angle);
    // The box is that of the unturned image, 300 pixels square around (540, 960), also when an
    // angle goes with it.
    EXPECT_EQ(painter.scaled[0].box, (PixelRect{390, 810, 300, 300}));
  }
}

}  // namespace
}  // namespace eg
