/*
 * Runs the main menu in a TestGame and checks its labels, sound button, resets and panels against
 * the preferences behind them. A test stages preferences or a saved game, calls StartMenu, clicks
 * buttons by name and then compares what is shown with what is stored. The staging has to come
 * first, since the menu is expected to show the stored values as it starts. The two resets and the
 * sound toggle are checked on both sides, because a label and its stored value could drift apart.
 */
#include <gtest/gtest.h>

#include "board/Map.h"
#include "flow/GameManager.h"
#include "menus/MainMenuManager.h"
#include "engine/LayoutRect.h"
#include "engine/SoundPlayer.h"
#include "engine/UIGraphic.h"
#include "support/TestGame.h"

namespace eg {
namespace {

std::string Text(TestGame& game, const std::string& name) {
  return game.scene().FindByName(name)->FindBehaviour<UIText>()->text;
}

// The result of the lookup is used unchecked, so the name must exist in the scene even while its
// object is hidden.
bool Visible(TestGame& game, const std::string& name) {
  return game.scene().FindByName(name)->ActiveInTree();
}

float SoundTint(TestGame& game) {
  return game.scene().FindByName("SoundButton")->FindBehaviour<UIImage>()->color.r;
}

// The speaker, crossed out while the music is off, whatever its tint.
std::string SoundPicture(TestGame& game) {
  return game.scene().FindByName("SoundButton")->FindBehaviour<UIImage>()->sprite;
}

// Looks the manager up at each call, because starting a scene again replaces it; a reference kept
// across a scene change would dangle.
MainMenuManager& Menu(TestGame& game) { return *game.scene().FindFirst<MainMenuManager>(true); }

TEST(MainMenuStart, AFirstStartShowsNothingEarnedAndTheMusicOffInTheDarkerGrey) {
  TestGame game;
  game.StartMenu();
  EXPECT_EQ(Text(game, "DarkPoints"), "0");
  EXPECT_EQ(Menu(game).DarkPoints(), 0);
  EXPECT_EQ(Text(game, "LastScore"), "0/1250");
  // With no stored BackgroundAudio the music counts as off, and its state is Paused, the same as
  // after the sound button in a game has switched it off.
  EXPECT_EQ(Menu(game).audioSource->State(), MusicState::Paused);
  EXPECT_EQ(SoundTint(game), 0.5f);
  EXPECT_EQ(SoundPicture(game), "ui:sound-off");
  for (const char* panel : {"CreditsMenu", "ResetConfirmWindow", "CustomizationMenu"})
    EXPECT_FALSE(Visible(game, panel)) << panel;
}

TEST(MainMenuStart, TheLabelsShowTheStoredBalanceAndCheckpoint) {
  TestGame game;
  game.engine().prefs.SetInteger("DarkPoints", 640);
  game.engine().prefs.SetInteger("LastScore", 300);
  // The flag is stored as text, \"True\" or \"False\", not as a number.
  game.engine().prefs.SetText("BackgroundAudio", "True");
  game.StartMenu();
  EXPECT_EQ(Text(game, "DarkPoints"), "640");
  EXPECT_EQ(Menu(game).DarkPoints(), 640);
  EXPECT_EQ(Text(game, "LastScore"), "300/1250");
  EXPECT_TRUE(Menu(game).audioSource->IsPlaying());
  EXPECT_EQ(SoundTint(game), 1.0f);
  EXPECT_EQ(SoundPicture(game), "ui:sound");
}

TEST(MainMenuSound, ToggleSoundTwiceTurnsTheMusicOnThenOffInTheLighterGrey) {
  TestGame game;
  game.StartMenu();
  game.Click("SoundButton");
  EXPECT_EQ(game.engine().prefs.GetText("BackgroundAudio"), "True");
  EXPECT_TRUE(Menu(game).audioSource->IsPlaying());
  EXPECT_EQ(SoundTint(game), 1.0f);
  EXPECT_EQ(SoundPicture(game), "ui:sound");
  game.Click("SoundButton");
  EXPECT_EQ(game.engine().prefs.GetText("BackgroundAudio"), "False");
  EXPECT_FALSE(Menu(game).audioSource->IsPlaying());
  // Off after a click is 0.8, while off at the start is 0.5. The crossed-out picture is the same
  // for both, so the picture, not the tint, tells whether the music plays.
  EXPECT_EQ(SoundTint(game), 0.8f);
  EXPECT_EQ(SoundPicture(game), "ui:sound-off");
}

// Each number says what it is: a caption over it and a line under it.
TEST(MainMenuStart, TheCheckpointAndTheBestScoreStandSideBySideEachWithItsCaption) {
  TestGame game;
  game.engine().prefs.SetInteger("LastScore", 100);
  game.engine().prefs.SetInteger("BestScore", 99);
  game.StartMenu();
  EXPECT_EQ(Text(game, "LastScore"), "100/1250");
  EXPECT_EQ(Text(game, "BestScore"), "99");
  EXPECT_EQ(Text(game, "CheckpointCaption"), "Checkpoint");
  EXPECT_EQ(Text(game, "BestScoreCaption"), "Best score");
  // Takes an element's rectangle on the screen, so elements with different parents can be
  // compared.
  const auto rect = [&](const char* name) {
    return game.scene().FindByName(name)->FindBehaviour<LayoutRect>()->ScreenRect();
  };
  for (auto [caption, value] : {std::pair{"CheckpointCaption", "LastScore"}, {"BestScoreCaption", "BestScore"}}) {
    SCOPED_TRACE(caption);
    // Screen y grows upwards, so the greater y is the higher element.
    EXPECT_GT(rect(caption).y, rect(value).y) << "over its number";
    EXPECT_NEAR(rect(caption).Center().x, rect(value).Center().x, 1);
  }
  // The one unit of slack lets the two boxes touch or overlap by a rounding error, but no more.
  EXPECT_LT(rect("LastScore").x + rect("LastScore").width, rect("BestScore").x + 1) << "side by side";
}

TEST(MainMenuDarkPoints, SettingThemAnnouncesStoresAndShowsTheValue) {
  TestGame game;
  game.StartMenu();
  MainMenuManager& menu = Menu(game);
  // Each entry pairs the announced value with the balance read inside the listener, which shows
  // the order of announcing and storing.
  std::vector<std::pair<int32_t, int32_t>> heard;  // value, balance while announced
  menu.OnDarkPointsChange.Add([&](int32_t v) { heard.push_back({v, menu.DarkPoints()}); });
  menu.SetDarkPoints(75);
  menu.SetDarkPoints(75);
  // The first call is heard while the balance is still 0, so the announcement comes before the
  // change. The second call sets the same 75 and is announced all the same: equal values are not
  // filtered out.
  EXPECT_EQ(heard, (std::vector<std::pair<int32_t, int32_t>>{{75, 0}, {75, 75}}));
  EXPECT_EQ(game.engine().prefs.GetInteger("DarkPoints", -1), 75);
  EXPECT_EQ(Text(game, "DarkPoints"), "75");
}

TEST(MainMenuReset, ClearingTheCheckpointAsksFirstAndMakesTheNextPlayANewRunWithTheFileStillThere) {
  TestGame game;
  // Stages a run with its checkpoint at 300. The file stays to the end of the test, so the stored
  // LastScore, not the presence of LastGame.txt, must decide whether the next play resumes.
  game.StageSavedGame(300);
  game.StartMenu();
  EXPECT_EQ(Text(game, "LastScore"), "300/1250");
  game.Click("ResetCheckPointButton");
  EXPECT_TRUE(Visible(game, "ResetCheckPointWindow"));
  // The number in the question comes from the stored checkpoint, here the staged 300.
  EXPECT_EQ(Text(game, "ResetCheckPointText"),
            "The next run starts at 0, not from\nyour checkpoint at 300. Dark points,\nskins and your best stay.");
  game.Click("ResetCheckPointCancelButton");
  EXPECT_FALSE(Visible(game, "ResetCheckPointWindow"));
  EXPECT_EQ(game.engine().prefs.GetInteger("LastScore", -1), 300) << "nothing is cleared without the confirmation";
  EXPECT_EQ(Text(game, "LastScore"), "300/1250");
  game.Click("ResetCheckPointButton");
  game.Click("ResetCheckPointConfirmButton");
  EXPECT_FALSE(Visible(game, "ResetCheckPointWindow"));
  EXPECT_EQ(Text(game, "LastScore"), "0/1250");
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(game.engine().prefs.GetInteger("LastScore", -1), 0);
  game.Click("PlayButton");
  // Gives the scene change asked for by the button a frame to happen.
  game.Frames(1);
  // The checks below need the game scene's manager and map, so the test stops here if the scene is
  // another one.
  ASSERT_EQ(game.scene().Name(), "Game");
  EXPECT_EQ(game.manager().Score(), 0);
  EXPECT_TRUE(game.manager().Ui().StartGameUI->ActiveFlag()) << "a fresh run";
  EXPECT_EQ(game.map().Collectables().size(), 4u) << "with the opening items";
  EXPECT_TRUE(game.engine().files.Exists("LastGame.txt"));
}

TEST(MainMenuReset, ResettingEverythingAsksFirstAndKeepsTheChosenSkins) {
  TestGame game;
  PreferenceStore& store = game.engine().prefs;
  game.StageSavedGame(200);
  store.SetInteger("DarkPoints", 500);
  store.SetText("AdsEnabled", "False");
  // A skin has two keys: its id with _AVAILABLE says whether it is owned, the bare id whether it
  // is chosen. The reset clears the first and leaves the second.
  store.SetText("RoyalPieces_AVAILABLE", "True");
  store.SetText("RoyalPieces", "True");
  game.StartMenu();
  game.Click("ResetAllButton");
  EXPECT_TRUE(Visible(game, "ResetConfirmWindow"));
  game.Click("ResetCancelButton");
  EXPECT_FALSE(Visible(game, "ResetConfirmWindow"));
  EXPECT_EQ(store.GetInteger("DarkPoints", 0), 500) << "nothing is reset without the confirmation";
  EXPECT_EQ(store.GetText("RoyalPieces_AVAILABLE"), "True");

  game.Click("ResetAllButton");
  game.Click("ResetConfirmButton");
  EXPECT_FALSE(Visible(game, "ResetConfirmWindow"));
  // The reset writes \"True\" rather than leaving the staged \"False\", which turns ads on again.
  EXPECT_EQ(store.GetText("AdsEnabled"), "True");
  for (const SpriteBundle& skin : Menu(game).spriteBundles)
    EXPECT_EQ(store.GetText(skin.id + "_AVAILABLE"), "False") << skin.id;
  // Guards the loop above, which would pass without checking anything if the list were empty.
  EXPECT_EQ(Menu(game).spriteBundles.size(), 6u);
  EXPECT_EQ(store.GetInteger("DarkPoints", -1), 0);
  EXPECT_EQ(store.GetInteger("LastScore", -1), 0);
  EXPECT_EQ(Text(game, "DarkPoints"), "0");
  EXPECT_EQ(Text(game, "LastScore"), "0/1250");
  EXPECT_EQ(store.GetText("RoyalPieces"), "True") << "the choice of skins stays";
  EXPECT_TRUE(game.engine().files.Exists("LastGame.txt"));
}

TEST(MainMenuPanels, TheCreditsOpenOverEverythingCloseAndNameTheFontsLicence) {
  TestGame game;
  game.StartMenu();
  game.Click("CreditsButton");
  ASSERT_TRUE(Visible(game, "CreditsMenu"));
  EXPECT_NE(Text(game, "CreditsText").find("Bitstream Vera licence"), std::string::npos);
  // The button exists and would end the application if pressed, as the next test shows; here the
  // press must stop at the credits window.
  game.Click("QuitButton");
  EXPECT_FALSE(game.engine().QuitRequested()) << "the open window takes the presses behind it";
  game.Click("CreditsCloseButton");
  EXPECT_FALSE(Visible(game, "CreditsMenu"));
}

TEST(MainMenuPanels, QuitAsksTheApplicationToEnd) {
  TestGame game;
  game.StartMenu();
  EXPECT_FALSE(game.engine().QuitRequested());
  game.Click("QuitButton");
  EXPECT_TRUE(game.engine().QuitRequested());
}

}  // namespace
}  // namespace eg
