/*
 * Drives the game's ad controller against a scripted network and checks both sides of it: the
 * calls the network receives, and what its events do to the log, the pause, the wheel and the
 * opponent. A test raises an event by name through the engine's ad events, as a network would, so
 * no real ad or waiting time is involved. Calls and log lines are consumed as they are read, which
 * lets one test check several steps in turn. The opponent's count of running routines shows
 * whether it is held (0) or playing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsInitializer.h"
#include "ai/EnemyAi.h"
#include "flow/GameManager.h"
#include "menus/FortuneWheel.h"
#include "engine/ScriptedAdProvider.h"
#include "support/TestGame.h"

namespace eg {
namespace {

constexpr const char* kKey = "0a1B2c3D4";

// Takes the calls out of the record as it reads them, so a second use returns just the calls made
// in between.
std::vector<std::string> CallNames(Engine& engine) {
  std::vector<std::string> names;
  for (const AdCall& call : engine.ads.TakeCalls()) names.push_back(call.name);
  return names;
}

// Needs both the stopped clock and the visible blocker. A false result can mean that one of the
// two is still there, so a test that must know both are gone checks them one by one.
bool Paused(TestGame& game) {
  return game.engine().time.timeScale == 0 && game.manager().Ui().blockadeUI->ActiveInTree();
}

bool WheelShown(TestGame& game) { return game.manager().Wheel()->Object().ActiveInTree(); }

// The cast holds for games built without the houseAds option; with another provider it would give
// null and the dereference would be undefined.
ScriptedAdProvider& Network(TestGame& game) {
  return *dynamic_cast<ScriptedAdProvider*>(game.engine().ads.Provider());
}

// A game started with the scripted network, its start's calls and log lines
// taken, so that a test sees only what it causes.
class Ads : public ::testing::Test {
 protected:
  explicit Ads(uint64_t seed = 1) : game(Options(seed)) {}
  static TestGame::Options Options(uint64_t seed) {
    TestGame::Options options;
    options.seed = seed;
    options.adSettings = {{"appkey", kKey}};
    return options;
  }
  // Comes first in a test: it creates the scene that Controller() searches, then drops the start's
  // own calls and moves the log mark past its lines.
  void Start() {
    game.StartGame();
    game.engine().ads.TakeCalls();
    logMark = game.engine().log.Count();
  }
  // Moves the mark to the end after reading, so lines checked once do not turn up in the next
  // check.
  std::vector<std::string> Logged() {
    std::vector<std::string> lines = game.engine().log.Since(logMark);
    logMark = game.engine().log.Count();
    return lines;
  }
  // The name must be one that the event table knows, because the result of Find is used without a
  // check.
  void Raise(const char* event) { game.engine().ads.events.Find(event)->Invoke(); }
  AdsInitializer& Controller() { return *game.scene().FindFirst<AdsInitializer>(true); }

  TestGame game;
  size_t logMark = 0;
};

TEST(AdsStart, WithAdsOffNoNetworkCallIsMadeAndTheStartOnlyLetsGo) {
  // Just "False" is a plain no; an unknown word and an empty text must turn the ads off as well.
  for (const char* stored : {"False", "maybe", ""}) {
    SCOPED_TRACE(stored);
    TestGame game;
    Engine& engine = game.engine();
    engine.prefs.SetText("AdsEnabled", stored);
    game.StartGame();
    EXPECT_EQ(engine.time.timeScale, 1);
    // The controller's letting go holds nothing: one decision routine.
    EXPECT_EQ(game.ai().RunningRoutines(), 1u);
    game.manager().AddItemToMenu(CollectableType::Ad, 0, 1);
    EXPECT_TRUE(WheelShown(game)) << "an Ad item still found spins the wheel at once";
    EXPECT_EQ(engine.time.timeScale, 1);
    EXPECT_EQ(game.ai().RunningRoutines(), 0u) << "the wheel holds the opponent";
    // Leaving and returning opens the pause window, which holds the clock at 0. The second Ad item
    // then has to leave that hold alone, and even the leaving is not passed on as a network call.
    engine.onApplicationPause.Invoke(true);
    engine.onApplicationPause.Invoke(false);
    game.manager().AddItemToMenu(CollectableType::Ad, 0, 1);
    EXPECT_EQ(engine.time.timeScale, 0) << "a reward under the pause window does not resume";
    EXPECT_TRUE(engine.ads.Calls().empty());
    for (const std::string& line : engine.log.Lines())
      EXPECT_FALSE(line.starts_with("FullAd") || line.starts_with("RewardAd")) << line;
  }
}

// Runs the start with eight seeds, since the seed decides whether an interstitial is asked for.
// The two init calls come first, and a third call is present exactly when the log has the load
// line.
TEST(AdsStart, TheNetworkStartsTwiceWithTheKeyAndAboutHalfTheStartsAskForAnInterstitial) {
  int asked = 0;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    TestGame::Options options;
    options.seed = seed;
    options.adSettings = {{"appkey", kKey}};
    TestGame game(options);
    game.engine().prefs.SetInteger("FinishedRuns", 2);  // past a new player's grace
    game.StartGame();
    const std::vector<AdCall> calls = game.engine().ads.TakeCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], (AdCall{"init", {kKey, "rewardedvideo"}}));
    EXPECT_EQ(calls[1], (AdCall{"init", {kKey, "interstitial"}}));
    const bool loads = game.engine().log.Contains("FullAd: Load");
    EXPECT_EQ(calls.size(), loads ? 3u : 2u);
    if (loads) {
      EXPECT_EQ(calls[2].name, "load-interstitial");
    }
    asked += loads;
    EXPECT_EQ(game.ai().RunningRoutines(), 1u) << "one decision routine, whoever let go";
    // One listener per event while the game scene lives and none after the menu replaces it: a
    // listener left behind would make the next scene's events count twice.
    for (const auto& named : AdEvents::Names())
      EXPECT_EQ((game.engine().ads.events.*named.event).ListenerCount(), 1u) << named.name;
    game.StartMenu();
    for (const auto& named : AdEvents::Names())
      EXPECT_EQ((game.engine().ads.events.*named.event).ListenerCount(), 0u) << named.name;
  }
  // From 2 to 6 of the 8 starts may ask, a loose bound around half that still catches a choice
  // that hardly varies.
  EXPECT_GT(asked, 1);
  EXPECT_LT(asked, 7);
}

TEST_F(Ads, AShownInterstitialLogsLoadShowThenLoadedAndReadyAndHoldsTheGameUntilClosed) {
  Start();
  // Set before the ready event, because the controller asks the network again when that event
  // arrives and shows the ad only on a yes.
  Network(game).interstitialReady = true;
  Controller().LoadInterstitialAd();
  EXPECT_FALSE(Paused(game)) << "loading does not pause";
  Raise("interstitial-ready");
  // The show line precedes the loaded line: the controller tries to show the ad first and logs the
  // loading afterwards.
  EXPECT_EQ(Logged(), (std::vector<std::string>{"FullAd: Load", "FullAd: Show",
                                                "FullAd: Loaded and ready to show"}));
  EXPECT_EQ(CallNames(game.engine()),
            (std::vector<std::string>{"load-interstitial", "is-interstitial-ready",
                                      "show-interstitial"}));
  EXPECT_TRUE(Paused(game));
  EXPECT_EQ(game.ai().RunningRoutines(), 0u);
  game.Seconds(1);
  EXPECT_TRUE(Paused(game));
  Raise("interstitial-closed");
  EXPECT_FALSE(Paused(game));
  EXPECT_GT(game.ai().RunningRoutines(), 0u);
}

// Each event of the network, arriving while an ad holds the game paused:
// its log line, and whether the game goes on.
TEST_F(Ads, EveryEventLogsItsLineAndEndsThePauseOrNot) {
  struct Case {
    const char* event;
    std::vector<std::string> logged;
    bool unpauses;
    std::vector<std::string> calls;
  };
  // The network's interstitialReady is not set here, so the ready event meets a no and lets the
  // game go on, unlike in the test above.
  const Case cases[] = {
      {"impression-data-ready", {}, false, {"validate-integration"}},
      {"interstitial-ready",
       {"FullAd: Unpause because not ready", "FullAd: Loaded and ready to show"},
       true,
       {"is-interstitial-ready"}},
      {"interstitial-load-failed", {"FullAd: Load Failed"}, true, {}},
      {"interstitial-opened", {"FullAd: Opened"}, false, {}},
      {"interstitial-clicked", {"FullAd: Clicked"}, false, {}},
      {"interstitial-shown", {}, false, {}},
      {"interstitial-show-failed", {"FullAd: Show Failed"}, true, {}},
      {"interstitial-closed", {"FullAd: Closed by click"}, true, {}},
      {"rewarded-opened", {"RewardAd: Open"}, false, {}},
      {"rewarded-closed", {"RewardAd: Closed"}, false, {}},
      {"rewarded-available", {"RewardAd: Ready [Avaiable]"}, false, {}},
      {"rewarded-unavailable", {"RewardAd: Failed [Unavailable]"}, true, {}},
      {"rewarded-show-failed", {"RewardAd: Failed to show"}, true, {}},
      {"rewarded-earned", {"RewardAd: Rewarded"}, true, {}},
      {"rewarded-clicked", {}, false, {}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Taken anew for each case, since about half of the events release the hold and the next case
    // must start paused again.
    game.manager().Pause(PauseHolder::Ad);
    Raise(c.event);
    EXPECT_EQ(Logged(), c.logged);
    EXPECT_EQ(CallNames(game.engine()), c.calls);
    EXPECT_EQ(!Paused(game), c.unpauses);
    EXPECT_EQ(WheelShown(game), std::string(c.event) == "rewarded-earned");
    // Hides the wheel that rewarded-earned opened, or the cases after it would find it still
    // shown.
    game.manager().Wheel()->Object().SetActive(false);
  }
}

TEST_F(Ads, AnAdItemShowsARewardedAdWhoseRewardOpensTheWheelWithTheOpponentStopped) {
  Start();
  game.manager().AddItemToMenu(CollectableType::Ad, 0, 1);
  EXPECT_TRUE(Paused(game));
  EXPECT_FALSE(WheelShown(game));
  EXPECT_EQ(CallNames(game.engine()), std::vector<std::string>{"show-rewarded-video"});
  EXPECT_EQ(Logged(), std::vector<std::string>{"RewardAd: Load"});
  Raise("rewarded-opened");
  game.Seconds(2);
  EXPECT_TRUE(Paused(game));
  Raise("rewarded-earned");
  // The reward ends the pause but not the opponent's hold: clock and blocker are released while
  // the wheel keeps the routines at 0 until its spin is over.
  EXPECT_EQ(game.engine().time.timeScale, 1);
  EXPECT_FALSE(game.manager().Ui().blockadeUI->ActiveInTree());
  EXPECT_TRUE(WheelShown(game));
  EXPECT_EQ(game.ai().RunningRoutines(), 0u);
  Raise("rewarded-closed");
  EXPECT_EQ(game.engine().time.timeScale, 1) << "the close after the reward changes nothing";
  game.Seconds(2);
  EXPECT_EQ(game.ai().RunningRoutines(), 0u) << "the wheel waits for its spin";
  game.Click("SpinButton");
  game.Seconds(5);
  EXPECT_FALSE(WheelShown(game));
  EXPECT_GT(game.ai().RunningRoutines(), 0u);
}

TEST_F(Ads, ARewardedAdClosedBeforeItsRewardStaysPausedUntilThePauseWindowResumes) {
  Start();
  game.manager().AddItemToMenu(CollectableType::Ad, 0, 1);
  // Closed with no rewarded-earned before it, so neither the wheel nor the end of the pause may
  // follow, however long the game waits.
  Raise("rewarded-closed");
  game.Seconds(3);
  EXPECT_TRUE(Paused(game));
  EXPECT_FALSE(WheelShown(game));
  // Through the pointer: the menu button lies above the blocker.
  game.Click("SettingsMenuButton");
  ASSERT_TRUE(game.manager().Ui().menuUI->ActiveInTree());
  game.Click("ResumeButton");
  EXPECT_FALSE(Paused(game));
  EXPECT_FALSE(game.manager().Ui().menuUI->ActiveInTree());
  EXPECT_GT(game.ai().RunningRoutines(), 0u);
  // A pause flag alone could mislead, so the game clock itself must be seen to advance over six
  // frames.
  const double before = game.engine().time.gameClock;
  game.Frames(6);
  EXPECT_GT(game.engine().time.gameClock, before);
}

TEST_F(Ads, TheApplicationsPauseAndReturnArePassedToTheNetwork) {
  Start();
  game.engine().onApplicationPause.Invoke(true);
  game.engine().onApplicationPause.Invoke(false);
  const std::vector<AdCall> calls = game.engine().ads.TakeCalls();
  // The flag travels as the text "true" or "false", in the order of leaving and returning.
  EXPECT_EQ(calls, (std::vector<AdCall>{{"set-application-paused", {"true"}},
                                        {"set-application-paused", {"false"}}}));
}

}  // namespace
}  // namespace eg
