/*
 * Starts a whole game through TestGame and checks that the upper bar and the shop bar show what
 * the manager and the preferences hold. Stored values are staged before StartGame, because the
 * labels are expected to show them from the start; later changes go through the manager's setters.
 * Buttons are worked by queued pointer input at their place on the screen, so layout and input
 * handling take part in the test. Labels are looked up by name at each reading, which keeps no
 * pointer to an object that may have gone.
 */
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "menus/ShopBar.h"
#include "menus/UpperBar.h"
#include "engine/LayoutRect.h"
#include "engine/SoundPlayer.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// Presses and releases the pointer on the centre of a UI element, as a player would.
void Click(TestGame& game, const std::string& name) {
  SceneObject* o = game.scene().FindByName(name, false);
  // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
  ASSERT_NE(o, nullptr) << name;
  const Vec2 c = o->FindBehaviour<LayoutRect>()->ScreenRect().Center();
  game.engine().input.QueuePress({c.x, c.y, 0});
  // The frame in between lets the press be handled on its own before the release is queued.
  game.Frames(1);
  game.engine().input.QueueRelease({c.x, c.y, 0});
  game.Frames(1);
}

std::string Text(TestGame& game, const std::string& name) {
  return game.scene().FindByName(name)->FindBehaviour<UIText>()->text;
}

TEST(UpperBar, TheLabelsShowTheStoredRunAtStartAndFollowEverySetter) {
  TestGame game;
  game.StageSavedGame(300);
  game.engine().prefs.SetInteger("DarkPoints", 42);
  game.StartGame();
  EXPECT_EQ(Text(game, "Score"), "300");
  EXPECT_EQ(Text(game, "WhitePoints"), "0");
  EXPECT_EQ(Text(game, "DarkPoints"), "42");
  GameManager& gm = game.manager();
  gm.SetScore(301);
  // A negative balance keeps its sign, and a million is shown in plain digits, neither shortened
  // nor grouped.
  gm.SetWhitePoints(-3);
  gm.SetDarkPoints(1000000);
  EXPECT_EQ(Text(game, "Score"), "301");
  EXPECT_EQ(Text(game, "WhitePoints"), "-3");
  EXPECT_EQ(Text(game, "DarkPoints"), "1000000");
}

TEST(UpperBar, TheSettingsButtonOpensTheMenuAndPauses) {
  TestGame game;
  game.StartGame();
  Click(game, "SettingsMenuButton");
  EXPECT_TRUE(game.manager().Ui().menuUI->ActiveFlag());
  EXPECT_EQ(game.engine().time.timeScale, 0);
  Click(game, "ResumeButton");
  EXPECT_FALSE(game.manager().Ui().menuUI->ActiveFlag());
  EXPECT_EQ(game.engine().time.timeScale, 1);
}

TEST(UpperBar, TheSoundButtonFollowsAndFlipsTheStoredFlag) {
  TestGame game;
  game.engine().prefs.SetText("BackgroundAudio", "True");
  game.StartGame();
  GameManager& gm = game.manager();
  // Reads the colour anew at each call, so the checks after a click see the current tint.
  const auto tint = [&] { return gm.Ui().AudioBtn->FindBehaviour<UIImage>()->color; };
  EXPECT_TRUE(gm.Ui().audioSource->IsPlaying());
  EXPECT_EQ(tint(), Rgba::White());
  // Opening the settings stops the time scale, so both toggles below also show that the button
  // works in a paused game.
  Click(game, "SettingsMenuButton");
  Click(game, "SoundButton");
  EXPECT_EQ(game.engine().prefs.GetText("BackgroundAudio"), "False");
  EXPECT_EQ(gm.Ui().audioSource->State(), MusicState::Paused);
  // The extra parentheses keep the macro from splitting the braced value at its commas.
  EXPECT_EQ(tint(), (Rgba{0.5f, 0.5f, 0.5f, 1}));
  Click(game, "SoundButton");
  EXPECT_EQ(game.engine().prefs.GetText("BackgroundAudio"), "True");
  EXPECT_TRUE(gm.Ui().audioSource->IsPlaying());
}

// GoogleTest builds a new fixture for each test, so every case gets a game of its own that has
// already started.
class ShopBarTest : public ::testing::Test {
 protected:
  void SetUp() override { game.StartGame(); }
  SceneObject& Shop() { return *game.manager().Ui().shopMenuUI; }
  TestGame game;
};

TEST_F(ShopBarTest, TheBalancesAreTakenWhenTheShopFirstShows) {
  game.manager().SetDarkPoints(17);
  game.manager().SetWhitePoints(8);
  // Both balances changed before the bar had started, so the 17 and the 8 below must be picked up
  // when the shop is first shown.
  EXPECT_FALSE(game.scene().FindFirst<ShopBar>(true)->HasStarted());
  Shop().SetActive(true);
  game.Frames(1);
  EXPECT_EQ(Text(game, "ShopDarkPoints"), "17");
  EXPECT_EQ(Text(game, "ShopWhitePoints"), "8");
}

TEST_F(ShopBarTest, TheLabelsFollowEveryAnnouncedValueEvenWhileHidden) {
  Shop().SetActive(true);
  game.Frames(1);
  // The dark points announce the new value before the property holds it.
  game.manager().SetDarkPoints(5);
  game.manager().SetWhitePoints(11);
  EXPECT_EQ(Text(game, "ShopDarkPoints"), "5");
  EXPECT_EQ(Text(game, "ShopWhitePoints"), "11");
  // Hiding a bar that has started must not detach it: 5 becomes 6 and 11 becomes 0 while the shop
  // is inactive, and zero is written as a digit, not left blank.
  Shop().SetActive(false);
  game.manager().SetDarkPoints(6);
  game.manager().SetWhitePoints(0);
  EXPECT_EQ(Text(game, "ShopDarkPoints"), "6");
  EXPECT_EQ(Text(game, "ShopWhitePoints"), "0");
}

TEST_F(ShopBarTest, AGoneShopBarIsNoLongerWritten) {
  Shop().SetActive(true);
  game.Frames(1);
  game.scene().Destroy(Shop());
  // Lets the destruction take effect before the setters announce anything.
  game.Frames(1);
  game.manager().SetDarkPoints(3);  // its listeners stay attached and must not touch it
  game.manager().SetWhitePoints(3);
  // No label is left to read, so the proof is that both setters return and the balance still
  // arrives.
  EXPECT_EQ(game.manager().DarkPoints(), 3);
}

}  // namespace
}  // namespace eg
