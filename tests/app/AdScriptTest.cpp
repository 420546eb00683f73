/*
 * Runs the headless program on small scripts of ad commands and checks the JSON it prints, its
 * error text and its exit code. Each dump command yields one JSON object, and the helpers pull
 * lists of texts, call names and visibility out of it. The calls and log lines in a dump are those
 * since the dump before it, so where a script places its dumps decides what each check sees. The
 * scripts cover the scripted network, the house ads, refused commands and the menu's offer to
 * remove ads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/Json.h"

namespace eg {
namespace {

using test::Json;

// The results stand in the order of the script's dump commands, so dumps[n] belongs to the dump
// numbered n counting from zero.
std::vector<Json> Dumps(const HeadlessProcess::Result& run) { return Json::ParseEach(run.Lines()); }

std::vector<std::string> Texts(const Json& array) {
  std::vector<std::string> texts;
  for (const Json& item : array.items) texts.push_back(item.text);
  return texts;
}

// Keeps the order of the calls and drops their arguments, for checks where only the sequence
// matters.
std::vector<std::string> CallNames(const Json& dump) {
  std::vector<std::string> names;
  for (const Json& call : dump["adCalls"].items) names.push_back(call["name"].text);
  return names;
}

// The first element with that name decides. A missing element counts as not visible, so a true
// result also proves that it exists.
bool Visible(const Json& dump, const std::string& name) {
  for (const Json& e : dump["ui"].items)
    if (e["name"].text == name) return e["visible"].boolean;
  return false;
}

TEST(AdScript, TheScriptedNetworkTakesItsEventsFromTheScriptAndTheDumpListsEveryCall) {
  HeadlessProcess process;
  // The network does nothing by itself here: readiness is set before the request, and the ready,
  // closed and reward events arrive only when the script sends them.
  const auto run = process.Run(4,  // a start that asks for no interstitial
                               "ad-provider script\n"
                               "load Game\n"
                               "frames 1\n"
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
  const std::vector<Json> dumps = Dumps(run);
  // Stops the test before the indexing below if a dump is missing.
  ASSERT_EQ(dumps.size(), 4u);
  const Json& start = dumps[0];
  // Two init calls with the same app key, one for each ad format, rewarded video first.
  ASSERT_EQ(start["adCalls"].size(), 2u);
  EXPECT_EQ(start["adCalls"][0]["name"].text, "init");
  EXPECT_EQ(Texts(start["adCalls"][0]["args"]),
            (std::vector<std::string>{"0a1B2c3D4", "rewardedvideo"}));
  EXPECT_EQ(Texts(start["adCalls"][1]["args"]),
            (std::vector<std::string>{"0a1B2c3D4", "interstitial"}));
  EXPECT_TRUE(start["houseAds"].kind == Json::Kind::Null) << "not the house ads";

  const Json& shown = dumps[1];
  EXPECT_EQ(shown["timeScale"].number, 0);
  // The init calls are gone from this list because the first dump already reported them. Readiness
  // was set to true beforehand, so the one request runs through load, check and show.
  EXPECT_EQ(CallNames(shown),
            (std::vector<std::string>{"load-interstitial", "is-interstitial-ready",
                                      "show-interstitial"}));
  // The ready line comes last because the script sends that event after the request has already
  // shown the ad.
  EXPECT_EQ(Texts(shown["log"]), (std::vector<std::string>{"FullAd: Load", "FullAd: Show",
                                                           "FullAd: Loaded and ready to show"}));

  // The rewarded ad was closed with no reward event sent, and the clock is still stopped after the
  // one-second wait. The pause window then sets it going again.
  const Json& stuck = dumps[2];
  EXPECT_EQ(stuck["timeScale"].number, 0);
  EXPECT_EQ(CallNames(stuck), std::vector<std::string>{"show-rewarded-video"});
  EXPECT_EQ(Texts(stuck["log"]), (std::vector<std::string>{"FullAd: Closed by click",
                                                           "RewardAd: Load", "RewardAd: Closed"}));
  EXPECT_EQ(dumps[3]["timeScale"].number, 1) << "the pause window's Resume ends it";
}

TEST(AdScript, TheHouseAdsFillAndTimingsAreSetFromTheScript) {
  HeadlessProcess process;
  // The times are half a second to load, then one second before the ad may be closed, so the 1.1
  // second wait comes before the click on the close button.
  const auto run = process.Run(4,
                               "ad-provider house\n"
                               "ad-timings 0.5 1 1\n"
                               "load Game\n"
                               "frames 1\n"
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
  const std::vector<Json> dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["houseAds"]["showing"].text, "interstitial");
  // After 0.6 seconds the ad has been up for about 0.1 of its 1 second, which leaves about 0.9.
  EXPECT_GT(dumps[0]["houseAds"]["secondsLeft"].number, 0.8);
  EXPECT_TRUE(Visible(dumps[0], "HouseAdInterstitial"));
  EXPECT_EQ(dumps[0]["timeScale"].number, 0);
  EXPECT_EQ(dumps[1]["houseAds"]["fill"].text, "failing");
  // With the fill set to failing, the rewarded ad never opens, and the clock must be running again
  // and not wait for a close.
  EXPECT_EQ(dumps[1]["houseAds"]["showing"].text, "nothing");
  EXPECT_EQ(dumps[1]["timeScale"].number, 1);
  EXPECT_EQ(Texts(dumps[1]["log"]),
            (std::vector<std::string>{"FullAd: Closed by click", "RewardAd: Load",
                                      "RewardAd: Failed to show"}));
}

TEST(AdScript, AnAdCommandThatCannotTakeEffectStopsTheScript) {
  HeadlessProcess process;
  // Each script breaks one condition: the wrong provider, an unknown event, a negative time, no
  // scene loaded or an unknown provider name.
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
  for (const auto& c : cases) {
    const auto run = process.Run(1, c.script);
    EXPECT_EQ(run.exitCode, 2) << c.script;
    // Only part of the message is compared, so its other wording may change freely.
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  }
}

TEST(AdScript, TheMenuDumpsTheRemoveAdsOffer) {
  HeadlessProcess process;
  // The points are stored before the menu loads, so the balance is in place when the offer is
  // opened.
  const auto run = process.Run(1,
                               "pref-int DarkPoints 100000\n"
                               "load MainMenu\n"
                               "frames 1\n"
                               "click RemoveAdsButton\n"
                               "dump\n"
                               "click RemoveAdsConfirmButton\n"
                               "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<Json> dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_GT(dumps[0]["removeAds"]["cost"].Int(), 0);
  EXPECT_TRUE(dumps[0]["removeAds"]["offered"].boolean);
  EXPECT_TRUE(dumps[0]["removeAds"]["windowShown"].boolean);
  EXPECT_FALSE(dumps[1]["removeAds"]["offered"].boolean);
  EXPECT_FALSE(dumps[1]["removeAds"]["windowShown"].boolean);
  // The preference is stored as the text False and not as a JSON boolean, hence the comparison of
  // texts.
  EXPECT_EQ(dumps[1]["prefs"]["AdsEnabled"].text, "False");
  EXPECT_EQ(dumps[1]["prefs"]["DarkPoints"].Int(), 100000);
}

}  // namespace
}  // namespace eg
