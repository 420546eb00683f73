/*
 * Runs the headless program on short scripts of menu commands and checks the exit code, the error
 * text and the JSON lines printed by dump. HeadlessProcess runs a script, Json parses its dumps,
 * and two lookup helpers pick entries out of them by name or id. A long script buys a skin, enters
 * a game and comes back to the menu; two short tests cover quitting and refused commands.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessProcess.h"
#include "support/Json.h"

namespace eg {
namespace {

using test::Json;

// Gives the first UI entry with that name, or null when there is none. The pointer leads into the
// dump, so the dump must outlive it; Offer works the same way.
const Json* Element(const Json& dump, const std::string& name) {
  for (const Json& e : dump["ui"].items)
    if (e["name"].text == name) return &e;
  return nullptr;
}

const Json* Offer(const Json& dump, const std::string& id) {
  for (const Json& o : dump["offers"].items)
    if (o["id"].text == id) return &o;
  return nullptr;
}

TEST(MenuScript, EveryButtonOfTheMenuTheSkinScreenAndTheQuitWindowIsClickedByName) {
  HeadlessProcess process;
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
  ASSERT_EQ(lines.size(), 3u);
  const auto asked = Json::Parse(lines[0]), bought = Json::Parse(lines[1]),
             back = Json::Parse(lines[2]);
  ASSERT_TRUE(asked && bought && back);
  EXPECT_EQ((*asked)["offers"].size(), 6u);
  const Json* royal = Offer(*asked, "RoyalPieces");
  ASSERT_NE(royal, nullptr);
  EXPECT_EQ((*royal)["itemName"].text, "Royal");
  // The price equals the 300 points the script put in the prefs, so the purchase just succeeds and
  // leaves 300 - 300 = 0, as the second dump shows.
  EXPECT_EQ((*royal)["cost"].Int(), 300);
  EXPECT_TRUE((*royal)["isCpSprite"].boolean);
  EXPECT_FALSE((*royal)["owned"].boolean);
  EXPECT_EQ((*Element(*asked, "BuyCustomizationText"))["text"].text, "Buy Royal for 300");
  EXPECT_EQ((*Element(*asked, "RoyalPiecesPicture"))["sprite"].text, "piece:royal:light:king");

  EXPECT_TRUE((*Offer(*bought, "RoyalPieces"))["owned"].boolean);
  // Buying also selects: the script clicks no select button for this skin.
  EXPECT_TRUE((*Offer(*bought, "RoyalPieces"))["selected"].boolean);
  EXPECT_TRUE((*Offer(*bought, "ContrastTiles"))["selected"].boolean);
  EXPECT_FALSE((*Offer(*bought, "ClassicPieces"))["selected"].boolean);
  EXPECT_EQ((*Element(*bought, "SkinsDarkPoints"))["text"].text, "0");
  EXPECT_EQ((*Element(*bought, "PiecePreview"))["sprite"].text, "piece:royal:light:king");

  // Quitting from inside a game leads back to the menu and the script goes on to its last dump,
  // whereas QuitButton clicked in the menu ends the run.
  EXPECT_EQ((*back)["scene"].text, "MainMenu");
  EXPECT_EQ((*back)["prefs"]["BackgroundAudio"].text, "True");
  EXPECT_EQ((*back)["prefs"]["RoyalPieces_AVAILABLE"].text, "True") << "the reset was cancelled";
}

TEST(MenuScript, QuitEndsTheRunWithCodeZeroAndRunsNothingAfterIt) {
  HeadlessProcess process;
  for (const char* extra : {"", "--frames 100"}) {
    const auto run = process.Run(1, "frames 1\nclick QuitButton\ndump\n", true, extra);
    EXPECT_EQ(run.exitCode, 0) << extra << run.err;
    // A dump line starts with the scene key, so its absence shows that the command after the quit
    // never ran, even with 100 more frames requested.
    EXPECT_EQ(run.out.find("{\"scene\""), std::string::npos) << extra;
  }
}

TEST(MenuScript, TheRunCommandsRefuseWhatTheyCannotDo) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // No script here loads a game first, so score finds no game manager.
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
