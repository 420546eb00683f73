/*
 * Plays the menu through scripted clicks in headless runs and checks what comes out. A script goes
 * in as one string, each dump command in it prints a line of JSON, and the tests read their
 * expectations from those lines, the exit code and the error text. The place of a dump in the
 * script therefore decides which state is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"

namespace eg {
namespace {

using test::json;
using test::UiElement;

// Scans the offers in order and returns a pointer into the dump itself, so the dump must outlive
// the result. An id that is not there gives null.
const json* Offer(const json& dump, const std::string& id) {
  for (const json& o : dump.at("offers"))
    if (o.at("id").get<std::string>() == id) return &o;
  return nullptr;
}

TEST(MenuScript, EveryButtonOfTheMenuTheSkinScreenAndTheQuitWindowIsClickedByName) {
  HeadlessProcess process;
  // The 300 points match the price of the Royal offer exactly. The first dump is taken while the
  // purchase waits for its confirmation, the second once it is bought, the third after quitting a
  // started game.
  const auto run = process.Run(1,
                               "pref-int DarkPoints 300\n"
                               "frames 1\n"
                               "click SkinsButton\n"
                               "click RoyalPiecesBuyButton\n"
                               "dump\n"
                               "click BuyConfirmButton\n"
                               "click ContrastTilesSelectButton\n"
                               "dump\n"
                               "click SkinsBackButton\n"
                               "click CreditsButton\n"
                               "click CreditsCloseButton\n"
                               "click SoundButton\n"
                               "click ResetCheckPointButton\n"
                               "click ResetCheckPointCancelButton\n"
                               "click ResetAllButton\n"
                               "click ResetCancelButton\n"
                               "click PlayButton\n"
                               "frames 1\n"
                               "click StartGameButton\n"
                               "click SettingsMenuButton\n"
                               "click ResumeButton\n"
                               "click SettingsMenuButton\n"
                               "click QuitButton\n"
                               "frames 1\n"
                               "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = run.Lines();
  // Stops the test here unless all three dumps came, since the lines are indexed next.
  ASSERT_EQ(lines.size(), 3u);
  const auto asked = test::ReadJson(lines[0]), bought = test::ReadJson(lines[1]),
             back = test::ReadJson(lines[2]);
  ASSERT_TRUE(asked && bought && back);
  EXPECT_EQ(asked->at("offers").size(), 6u);
  const json* royal = Offer(*asked, "RoyalPieces");
  ASSERT_NE(royal, nullptr);
  EXPECT_EQ(royal->at("itemName").get<std::string>(), "Royal");
  EXPECT_EQ(royal->at("cost").get<int>(), 300);
  EXPECT_TRUE(royal->at("isCpSprite").get<bool>());
  EXPECT_FALSE(royal->at("owned").get<bool>());
  EXPECT_EQ(UiElement(*asked, "BuyCustomizationText").at("text").get<std::string>(),
            "Buy Royal for 300");
  EXPECT_EQ(UiElement(*asked, "RoyalPiecesPicture").at("sprite").get<std::string>(),
            "piece:royal:light:king");

  // The script clicks no select button for Royal, so confirming the purchase must also select it.
  // Pieces and tiles are selected apart: ContrastTiles is selected beside it, while ClassicPieces
  // is not.
  EXPECT_TRUE(Offer(*bought, "RoyalPieces")->at("owned").get<bool>());
  EXPECT_TRUE(Offer(*bought, "RoyalPieces")->at("selected").get<bool>());
  EXPECT_TRUE(Offer(*bought, "ContrastTiles")->at("selected").get<bool>());
  EXPECT_FALSE(Offer(*bought, "ClassicPieces")->at("selected").get<bool>());
  // 300 held less the cost of 300 leaves 0.
  EXPECT_EQ(UiElement(*bought, "SkinsDarkPoints").at("text").get<std::string>(), "0");
  EXPECT_EQ(UiElement(*bought, "PiecePreview").at("sprite").get<std::string>(),
            "piece:royal:light:king");

  // Quitting from a game leads back to the menu and the script runs on, or this dump would not
  // exist.
  EXPECT_EQ(back->at("scene").get<std::string>(), "MainMenu");
  EXPECT_EQ(back->at("prefs").at("BackgroundAudio").get<std::string>(), "True");
  EXPECT_EQ(back->at("prefs").at("RoyalPieces_AVAILABLE").get<std::string>(), "True")
      << "the reset was cancelled";
}

TEST(MenuScript, QuitEndsTheRunWithCodeZeroAndRunsNothingAfterIt) {
  HeadlessProcess process;
  // Asking for 100 more frames must not keep the run alive after the quit.
  for (const char* extra : {"", "--frames 100"}) {
    const auto run = process.Run(1, "frames 1\nclick QuitButton\ndump\n", true, extra);
    EXPECT_EQ(run.exitCode, 0) << extra << run.err;
    // Looks for the opening of a dump only, so other output does not fail the test.
    EXPECT_EQ(run.out.find("{\"scene\""), std::string::npos) << extra;
  }
}

TEST(MenuScript, TheRunCommandsRefuseWhatTheyCannotDo) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // A command in the wrong scene, an argument that is no number, and a word outside the listed
  // choices.
  const Case cases[] = {
      {"score 99", "no game manager in this scene"},
      {"white-points many", "bad integer"},
      {"crash-in-write LastGame.txt soon",
       "expected \"crash-in-write NAME opened|half|synced|renamed|moving\""},
  };
  HeadlessProcess process;
  for (const Case& c : cases) {
    const auto run = process.Run(1, std::string(c.line) + "\n");
    EXPECT_EQ(run.exitCode, 2) << c.line;
    EXPECT_NE(run.err.find(std::string("line 1: ") + c.reason), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace eg
