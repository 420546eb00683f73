/*
 * Runs the game headless on small command scripts and checks the JSON dumps it prints, here for
 * the advertising side. A script that should succeed must end with exit code 0 and the right
 * number of dumps before they are read by index. The calls and log lines in a dump are those since
 * the dump before, so where a script dumps decides what each expectation sees. The cases cover the
 * scripted network, the house ads, the grace before interstitials, an ad that waits for a held
 * piece, commands that must fail and the offer to remove ads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"

namespace eg {
namespace {

using test::json;

std::vector<json> Dumps(const HeadlessProcess::Result& run) { return test::JsonLines(run.Lines()); }

std::vector<std::string> Texts(const json& array) { return array.get<std::vector<std::string>>(); }

// Keeps the order and the repeats, since the tests compare whole lists of calls. A missing key
// makes at throw, so a renamed one ends the test instead of reading as empty.
std::vector<std::string> CallNames(const json& dump) {
  std::vector<std::string> names;
  for (const json& call : dump.at("adCalls")) names.push_back(call.at("name").get<std::string>());
  return names;
}

bool Visible(const json& dump, const std::string& name) {
  return test::UiElement(dump, name).at("visible").get<bool>();
}

TEST(AdScript, TheScriptedNetworkTakesItsEventsFromTheScriptAndTheDumpListsEveryCall) {
  HeadlessProcess process;
  // Readiness is set before the ready event, because the game asks for it before it shows the ad.
  // The rewarded ad is closed without any reward event, which is the case the third dump looks at.
  const auto run = process.Run(4,  // a start that asks for no interstitial
                               "ad-provider script\n"
                               "load Game\n"
                               "frames 1\n"
                               "click StartGameButton\n"
                               "dump\n"
                               "ad-ready interstitial true\n"
                               "ad-request interstitial\n"
                               "ad-event interstitial-ready\n"
                               "dump\n"
                               "ad-event interstitial-closed\n"
                               "give Ad 1\n"
                               "ad-event rewarded-closed\n"
                               "wait 1\n"
                               "dump\n"
                               "click SettingsMenuButton\n"
                               "click ResumeButton\n"
                               "dump\n",
                               true, "--appkey 0a1B2c3D4");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<json> dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 4u);
  const json& start = dumps[0];
  // The network is started twice, once for rewarded videos and once for interstitials, both with
  // the key given on the command line.
  ASSERT_EQ(start.at("adCalls").size(), 2u);
  EXPECT_EQ(start.at("adCalls").at(0).at("name").get<std::string>(), "init");
  EXPECT_EQ(Texts(start.at("adCalls").at(0).at("args")),
            (std::vector<std::string>{"0a1B2c3D4", "rewardedvideo"}));
  EXPECT_EQ(Texts(start.at("adCalls").at(1).at("args")),
            (std::vector<std::string>{"0a1B2c3D4", "interstitial"}));
  EXPECT_FALSE(start.contains("houseAds")) << "not the house ads";

  const json& shown = dumps[1];
  EXPECT_EQ(shown.at("timeScale").get<double>(), 0);
  // The two init calls are gone from this list, as the first dump already gave them.
  EXPECT_EQ(CallNames(shown),
            (std::vector<std::string>{"load-interstitial", "is-interstitial-ready",
                                      "show-interstitial"}));
  EXPECT_EQ(Texts(shown.at("log")),
            (std::vector<std::string>{"FullAd: Load", "FullAd: Show",
                                      "FullAd: Loaded and ready to show"}));

  const json& stuck = dumps[2];
  EXPECT_EQ(stuck.at("timeScale").get<double>(), 0);
  EXPECT_EQ(CallNames(stuck), std::vector<std::string>{"show-rewarded-video"});
  EXPECT_EQ(Texts(stuck.at("log")), (std::vector<std::string>{"FullAd: Closed by click",
                                                                "RewardAd: Load",
                                                                "RewardAd: Closed"}));
  // The skipped reward hands its hold to the pause window.
  EXPECT_EQ(stuck.at("pauseHolders"), json::array({"menu"}));
  EXPECT_TRUE(Visible(stuck, "MenuUI"));
  EXPECT_EQ(dumps[3].at("timeScale").get<double>(), 1) << "the pause window's Resume ends it";
  // An empty array, not null: the key stays in the dump when nothing holds the pause.
  EXPECT_EQ(dumps[3].at("pauseHolders"), json::array());
}

TEST(AdScript, TheHouseAdsFillAndTimingsAreSetFromTheScript) {
  HeadlessProcess process;
  // The waits fit the ad-timings line: 0.6 goes past the 0.5 and leaves about 0.9 of the next 1,
  // hence more than 0.8 below. A further 1.1 runs that second out, so the close button can be
  // clicked. The fill is changed only after the close and so fails just the rewarded ad that give
  // asks for.
  const auto run = process.Run(4,
                               "ad-provider house\n"
                               "ad-timings 0.5 1 1\n"
                               "load Game\n"
                               "frames 1\n"
                               "click StartGameButton\n"
                               "ad-request interstitial\n"
                               "wait 0.6\n"
                               "dump\n"
                               "wait 1.1\n"
                               "click HouseAdCloseButton\n"
                               "ad-fill failing\n"
                               "give Ad 1\n"
                               "frames 2\n"
                               "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<json> dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0].at("houseAds").at("showing").get<std::string>(), "interstitial");
  EXPECT_GT(dumps[0].at("houseAds").at("secondsLeft").get<double>(), 0.8);
  EXPECT_TRUE(Visible(dumps[0], "HouseAdInterstitial"));
  // The game's clock stands still while the ad is up, so the ad's countdown cannot run on game
  // time.
  EXPECT_EQ(dumps[0].at("timeScale").get<double>(), 0);
  EXPECT_EQ(dumps[1].at("houseAds").at("fill").get<std::string>(), "failing");
  EXPECT_EQ(dumps[1].at("houseAds").at("showing").get<std::string>(), "nothing");
  EXPECT_EQ(dumps[1].at("timeScale").get<double>(), 1);
  EXPECT_EQ(Texts(dumps[1].at("log")),
            (std::vector<std::string>{"FullAd: Closed by click", "RewardAd: Load",
                                      "RewardAd: Failed to show"}));
}

// Seed 1's first start draws an interstitial: whether it asks for one is
// the grace's to say, by the runs finished and the setting, from "ads.txt"
// or the command line.
TEST(AdScript, NoStartAsksForAnInterstitialUntilTheGraceRunsAreFinished) {
  // Interstitials are asked for once the finished runs reach the grace, 2 unless set: 1 is too
  // few, 2 is enough. A grace of 3 in the file turns 2 away and lets 3 through, and a 1 on the
  // command line wins over the file's 3.
  const struct Case {
    const char* finished;  // "" for none stored
    const char* adsFile;   // "" for none
    const char* args;
    bool asks;
  } cases[] = {
      {"", "", "", false},
      {"1", "", "", false},
      {"2", "", "", true},
      {"7", "", "", true},
      {"", "", "--ad-grace-runs 0", true},
      {"2", "ad-grace-runs 3", "", false},
      {"3", "ad-grace-runs 3", "", true},
      {"2", "ad-grace-runs 3", "--ad-grace-runs 1", true},
  };
  HeadlessProcess process;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.finished) + " / " + c.adsFile + " / " + c.args);
    // A run of its own, since the setting must be in the file before the next start reads it. The
    // file is written even when empty, so that nothing stays from the case before, which used the
    // same HeadlessProcess.
    const auto put = process.Run(1, std::string("file-put ads.txt\n") + c.adsFile + "\nend-file\n");
    ASSERT_EQ(put.exitCode, 0) << put.err;
    std::string script = "ad-provider script\n";
    if (*c.finished) script += std::string("pref-int FinishedRuns ") + c.finished + "\n";
    script += "load Game\nframes 1\ndump\n";
    const auto run = process.Run(1, script, false, c.args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 1u);
    const std::vector<std::string> calls = CallNames(dumps[0]);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "load-interstitial"), c.asks ? 1 : 0);
    EXPECT_EQ(dumps[0].at("adController").at("inGrace").get<bool>(), !c.asks);
    EXPECT_TRUE(dumps[0].at("adController").at("started").get<bool>()) << "rewarded ads still work";
  }
}

// A run ends lost or won; one quit is not finished, and is not counted.
TEST(AdScript, TheRunsLostAreCountedAndTheGraceEndsAfterTheSecond) {
  // Sets up a loss: a lone enemy rook on {4, 9} with an open column down to the king on {4, 1},
  // and 5 seconds for it to arrive. The opponent is stopped first, so that it does not act while
  // the board is being changed.
  const std::string kLose =
      "load Game\n"
      "frames 1\n"
      "click StartGameButton\n"  // the start window holds the run until its Play
      "ai stop\n"
      "clear-pieces\n"
      "piece rook 1 4 9\n"
      "ai start\n"
      "wait 5\n";
  HeadlessProcess process;
  // Quits one run, then loses two. Game is loaded once more after the second loss, so its
  // controller starts with 2 finished runs, the number at which the grace ends.
  const auto run = process.Run(2, "ad-provider script\n"
                                  "load Game\n"
                                  "frames 1\n"
                                  "click StartGameButton\n"
                                  "click SettingsMenuButton\n"
                                  "click QuitButton\n"
                                  "frames 1\n"
                                  "dump\n" +
                                      kLose + "dump\n" + kLose + "load Game\nframes 1\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<json> dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_FALSE(dumps[0].at("prefs").contains("FinishedRuns")) << "a quit run";
  EXPECT_EQ(dumps[1].at("prefs").at("FinishedRuns").get<int>(), 1);
  EXPECT_EQ(dumps[2].at("prefs").at("FinishedRuns").get<int>(), 2);
  EXPECT_FALSE(dumps[2].at("adController").at("inGrace").get<bool>());
}

// An interstitial ready while the player holds a piece waits: the drag
// goes on, and the ad shows when the piece is let go.
TEST(AdScript, AnInterstitialReadyWhileAPieceIsHeldShowsAtItsRelease) {
  HeadlessProcess process;
  // The finished runs are set to 2 to be past the grace. The dump before the ready event takes the
  // earlier calls and log lines with it, so the second dump shows just what came after it.
  const auto run = process.Run(4,
                               "ad-provider script\n"
                               "pref-int FinishedRuns 2\n"
                               "load Game\n"
                               "frames 1\n"
                               "click StartGameButton\n"
                               "ai stop\n"
                               "ad-ready interstitial true\n"
                               "ad-request interstitial\n"
                               "press world 4 1\n"
                               "move world 4 1.5\n"
                               "dump\n"
                               "ad-event interstitial-ready\n"
                               "move world 4 2\n"
                               "dump\n"
                               "release world 4 2\n"
                               "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<json> dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 3u);
  const json& held = dumps[1];
  EXPECT_EQ(held.at("timeScale").get<double>(), 1) << "no pause under the finger";
  EXPECT_TRUE(held.at("adController").at("interstitialWaiting").get<bool>());
  EXPECT_TRUE(held.at("drag").at("ghost").get<bool>()) << "the piece is still in the hand";
  EXPECT_EQ(CallNames(held), std::vector<std::string>{}) << "not even asked whether it is ready";
  EXPECT_EQ(Texts(held.at("log")), std::vector<std::string>{"FullAd: Loaded and ready to show"});
  const json& released = dumps[2];
  EXPECT_EQ(released.at("timeScale").get<double>(), 0);
  EXPECT_FALSE(released.at("adController").at("interstitialWaiting").get<bool>());
  // Readiness is asked at the release and not at the event, so the answer is fresh when the ad
  // shows.
  EXPECT_EQ(CallNames(released), (std::vector<std::string>{"is-interstitial-ready", "show-interstitial"}));
  EXPECT_EQ(Texts(released.at("log")), std::vector<std::string>{"FullAd: Show"});
  bool moved = false;
  // The king was pressed on row 1 and let go on row 2. If no king is listed, moved stays false and
  // the test fails.
  for (const json& p : released.at("pieces"))
    if (p.at("type").get<std::string>() == "king") moved = p.at("pos").at(1).get<int>() == 2;
  EXPECT_TRUE(moved) << "the move the release asked for was taken";
}

TEST(AdScript, AnAdCommandThatCannotTakeEffectStopsTheScript) {
  HeadlessProcess process;
  // The reason is looked for anywhere in the error output, so a fragment will do. In the timings
  // case the second value, -1, is below the 0 that the message gives as the lowest.
  const struct {
    const char* script;
    const char* reason;
  } cases[] = {
      {"ad-ready interstitial true\n", "the scripted network is not installed"},
      {"ad-provider script\nad-fill ready\n", "the house ads are not installed"},
      {"ad-event interstitial-burst\n", "unknown ad event"},
      {"ad-timings 1 -1 1\n", "ad-close-seconds needs seconds from 0 to 600"},
      {"ad-request interstitial\n", "no ad controller in this scene"},
      {"ad-provider network\n", "expected"},
  };
  // Exit code 2 sets a refused command apart from a script that ran through with 0. EXPECT rather
  // than ASSERT lets the other cases run after one fails.
  for (const auto& c : cases) {
    const auto run = process.Run(1, c.script);
    EXPECT_EQ(run.exitCode, 2) << c.script;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  }
}

TEST(AdScript, TheMenuDumpsTheRemoveAdsOffer) {
  HeadlessProcess process;
  // The first dump catches the window open, the second the state after the confirm click.
  const auto run = process.Run(1,
                               "pref-int DarkPoints 100000\n"
                               "load MainMenu\n"
                               "frames 1\n"
                               "click RemoveAdsButton\n"
                               "dump\n"
                               "click RemoveAdsConfirmButton\n"
                               "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<json> dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_GT(dumps[0].at("removeAds").at("cost").get<int>(), 0);
  EXPECT_TRUE(dumps[0].at("removeAds").at("offered").get<bool>());
  EXPECT_TRUE(dumps[0].at("removeAds").at("windowShown").get<bool>());
  EXPECT_FALSE(dumps[1].at("removeAds").at("offered").get<bool>());
  EXPECT_FALSE(dumps[1].at("removeAds").at("windowShown").get<bool>());
  // Stored as text, so it is compared with the word and not with a JSON false.
  EXPECT_EQ(dumps[1].at("prefs").at("AdsEnabled").get<std::string>(), "False");
  EXPECT_EQ(dumps[1].at("prefs").at("DarkPoints").get<int>(), 100000);
}

}  // namespace
}  // namespace eg
