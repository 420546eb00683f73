// The top bar's counters with the game's own font: however long a balance
// gets, it stays on one line in its place, over nothing but itself.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "SoftwareWindow.h"
#include "backends/sdl/TextCache.h"
#include "engine/LayoutRect.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"
#include "flow/GameManager.h"
#include "draw/ScreenPlacement.h"
#include "support/TestGame.h"

namespace eg {
namespace {

class TopBarText : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(screen_.Open(64, 64));
    texts_ = std::make_unique<TextCache>(screen_.renderer, *screen_.fonts);
  }
  void TearDown() override {
    texts_.reset();
    screen_.Close();
  }

  // The label's width as the window draws it unwrapped, in screen pixels,
  // and the width of its place.
  std::pair<float, float> Widths(TestGame& game, const std::string& name) {
    SceneObject* o = game.scene().FindByName(name);
    const UIText* label = o ? o->FindBehaviour<UIText>() : nullptr;
    const LayoutRect* rect = o ? o->FindBehaviour<LayoutRect>() : nullptr;
    if (!label || !rect) return {-1, 0};
    const auto [size, k] = ScreenPlacement::TextAt(label->fontSize * rect->ScaleFactor());
    const TextTexture* tex = texts_->Get(label->text, size, label->bold);
    return {tex ? float(tex->width) * k : -1, rect->ScreenRect().width};
  }

  SoftwareWindow screen_;
  std::unique_ptr<TextCache> texts_;
};

TEST_F(TopBarText, ABalanceOfTenDigitsFitsItsPlaceOnOneLine) {
  TestGame game;
  game.StartGame();
  for (const int32_t balance : {7, 4321, 12345, 1234567890, INT32_MIN}) {
    SCOPED_TRACE(balance);
    game.manager().SetDarkPoints(balance);
    game.manager().SetWhitePoints(balance);
    game.Frames(1);
    for (const char* name : {"DarkPoints", "WhitePoints"}) {
      SCOPED_TRACE(name);
      const auto [text, place] = Widths(game, name);
      EXPECT_GT(text, 0);
      EXPECT_LE(text, place + 1) << "it would wrap onto the caption below";
    }
  }
  game.manager().SetDarkPoints(12);
  game.Frames(1);
  EXPECT_EQ(game.scene().FindByName("DarkPoints")->FindBehaviour<UIText>()->fontSize, 56)
      << "a short balance gets its full size back";
}

}  // namespace
}  // namespace eg
