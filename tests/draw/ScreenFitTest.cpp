// The engine's screen kept to the game area of a drawable that changes size.
#include <gtest/gtest.h>

#include "draw/ScreenFit.h"
#include "engine/Engine.h"
#include "image/Letterbox.h"

namespace eg {
namespace {

TEST(ScreenFit, TheScreenFollowsTheDrawableAndAMinimisedOneKeepsTheLastSize) {
  Engine engine;
  int resized = 0;
  engine.onScreenResized.Add([&resized] { ++resized; });
  ScreenFit fit;
  struct Step {
    const char* name;
    int width, height;
    bool notify;
    bool fitted;
    int resizedSoFar;
  };
  // The steps build on each other through the one fit. Minimising is remembered as a drawable of 0
  // x 0, which is why coming back at 600 x 1300 counts as a new fit and notifies again, although
  // the engine's screen never changed.
  for (const Step& s :
       {Step{"opened, not told", 540, 1170, false, true, 0},
        Step{"the same size", 540, 1170, true, false, 0}, Step{"resized", 600, 1300, true, true, 1},
        Step{"minimised", 0, 0, true, false, 1},
        Step{"back at the size it had", 600, 1300, true, true, 1},
        Step{"wide: bars beside the board", 2000, 600, true, true, 2}}) {
    SCOPED_TRACE(s.name);
    // Without notify the screen is still fitted, but the listeners are not called, as in the first
    // step.
    EXPECT_EQ(fit.Fit(engine, s.width, s.height, s.notify), s.fitted);
    EXPECT_EQ(resized, s.resizedSoFar);
    EXPECT_EQ(fit.DrawableWidth(), s.width);
    if (s.width == 0) {
      EXPECT_EQ(engine.screen.width, 600) << "kept";
      // A drawable of no size has no game area to compare with.
      continue;
    }
    const PixelRect area = Letterbox::GameArea(s.width, s.height);
    EXPECT_EQ(fit.Area(), area);
    EXPECT_EQ(engine.screen.width, area.w);
    EXPECT_EQ(engine.screen.height, area.h);
  }
}

}  // namespace
}  // namespace eg
