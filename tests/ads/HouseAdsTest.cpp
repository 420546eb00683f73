/*
 * Plays the built-in house ads in a whole game with short, fixed times and checks what the player
 * sees, presses and gets. The provider counts down as game seconds are stepped, the panel shows
 * the ad, and the controller turns the provider's events into log lines, pauses and the wheel. The
 * tests therefore step to just before or just after a deadline instead of raising events
 * themselves. A second fixture runs the same game with ads that fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsInitializer.h"
#include "ads/HouseAdPanel.h"
#include "ads/HouseAdProvider.h"
#include "flow/GameManager.h"
#include "menus/FortuneWheel.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// A game with the house ads: an interstitial loads in 1 s and closes after
// 2 s, a rewarded ad rewards after 3 s.
class HouseAds : public ::testing::Test {
 protected:
  HouseAds() : HouseAds("ready") {}
  explicit HouseAds(const char* fill) : game(Options(fill)) {}
  static TestGame::Options Options(const char* fill) {
    TestGame::Options options;
    options.seed = 4;  // its start asks for no interstitial: the tests ask themselves
    options.houseAds = true;
    options.adSettings = {{"ad-fill", fill},
                          {"ad-load-seconds", "1"},
                          {"ad-close-seconds", "2"},
                          {"ad-reward-seconds", "3"}};
    return options;
  }
  void SetUp() override {
    // Written before StartGame, since the stored choice decides at the start whether the network
    // is used.
    game.engine().prefs.SetText("AdsEnabled", "True");
    game.StartGame();
    game.Frames(1);  // the network's answer to its start
    logMark = game.engine().log.Count();
  }
  std::vector<std::string> Logged() {
    std::vector<std::string> lines = game.engine().log.Since(logMark);
    logMark = game.engine().log.Count();
    return lines;
  }
  HouseAdProvider& House() { return *dynamic_cast<HouseAdProvider*>(game.engine().ads.Provider()); }
  HouseAdPanel& Panel() { return *game.scene().FindFirst<HouseAdPanel>(true); }
  AdsInitializer& Controller() { return *game.scene().FindFirst<AdsInitializer>(true); }
  // An object that does not exist counts as not shown, so a misspelt name passes a check for
  // false.
  bool Shown(const char* name) {
    const SceneObject* o = game.scene().FindByName(name, true);
    return o && o->ActiveInTree();
  }
  std::string Text(const char* name) {
    return game.scene().FindByName(name, true)->FindBehaviour<UIText>()->text;
  }
  bool Paused() { return game.engine().time.timeScale == 0; }
  bool WheelShown() { return game.manager().Wheel()->Object().ActiveInTree(); }
  // Throws away the lines logged so far, including "FullAd: Load", which is why the expected logs
  // below begin later. A failed assertion here leaves just this helper, and the calling test runs
  // on.
  void LoadInterstitial() {
    ASSERT_FALSE(House().Loading());
    Controller().LoadInterstitialAd();
    Logged();
  }

  TestGame game;
  size_t logMark = 0;
};

// Differs in the ad-fill setting alone; the load time of 1 s still passes before an interstitial
// fails.
class FailingHouseAds : public HouseAds {
 protected:
  FailingHouseAds() : HouseAds("failing") {}
};

// The ad is due at 1 s: absent at 0.9, present at 1.1. The countdown rounds up, so about 1.9 s
// left reads "Close in 2" and about 0.9 s reads "Close in 1".
TEST_F(HouseAds, AnInterstitialComesWhenLoadedAndClosesOnlyAfterItsCountdown) {
  LoadInterstitial();
  game.Seconds(0.9);
  EXPECT_FALSE(Shown("HouseAdInterstitial"));
  game.Seconds(0.2);
  ASSERT_TRUE(Shown("HouseAdInterstitial"));
  EXPECT_TRUE(Paused());
  EXPECT_EQ(Text("HouseAdCountdown"), "Close in 2");
  EXPECT_FALSE(Shown("HouseAdCloseButton"));
  Panel().Close();  // too early: it stays
  game.Frames(1);
  EXPECT_TRUE(Shown("HouseAdInterstitial"));
  game.Seconds(1);
  EXPECT_EQ(Text("HouseAdCountdown"), "Close in 1");
  game.Seconds(1.05);
  ASSERT_TRUE(Shown("HouseAdCloseButton"));
  EXPECT_TRUE(Paused());
  game.Click("HouseAdCloseButton");
  EXPECT_FALSE(Shown("HouseAdInterstitial"));
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Logged(), (std::vector<std::string>{"FullAd: Show", "FullAd: Loaded and ready to show",
                                                "FullAd: Opened", "FullAd: Closed by click"}));
}

TEST_F(HouseAds, AnInterstitialPromotesOneThingAfterAnotherAndAPressOnItIsAClick) {
  std::vector<std::string> promoted;
  // Four rounds for three promotions, so the last must come back to the first. Each round waits
  // 1.1 s for the load and 2 s for the close button.
  for (int i = 0; i < 4; ++i) {
    LoadInterstitial();
    game.Seconds(1.1);
    for (const SceneObject* p : Panel().promotions)
      if (p->ActiveInTree()) promoted.push_back(p->Name());
    game.Click(promoted.back().c_str());
    game.Seconds(2);
    game.Click("HouseAdCloseButton");
  }
  EXPECT_EQ(promoted, (std::vector<std::string>{"HouseAdSkin", "HouseAdShop", "HouseAdNoAds",
                                                "HouseAdSkin"}));
  int clicks = 0;
  for (const std::string& line : game.engine().log.Lines()) clicks += line == "FullAd: Clicked";
  EXPECT_EQ(clicks, 4);
}

TEST_F(HouseAds, ARewardedAdRewardsAtTheEndOfItsCountdownAndTheWheelOpens) {
  game.manager().AddItemToMenu(CollectableType::Ad, 0, 1);
  ASSERT_TRUE(Shown("HouseAdRewarded"));
  // Halfway through the 3 s, 1.5 s are left and shown as 2; the next 1.6 s pass the end.
  game.Seconds(1.5);
  EXPECT_EQ(Text("HouseAdRewardedCountdown"), "Your spin in 2");
  EXPECT_TRUE(Paused());
  EXPECT_FALSE(WheelShown());
  game.Seconds(1.6);
  EXPECT_FALSE(Shown("HouseAdRewarded"));
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(WheelShown());
  EXPECT_EQ(Logged(), (std::vector<std::string>{"RewardAd: Load", "RewardAd: Open",
                                                "RewardAd: Rewarded", "RewardAd: Closed"}));
}

TEST_F(HouseAds, SkippingARewardedAdClosesItWithoutTheRewardAndTheGameStaysPaused) {
  game.manager().AddItemToMenu(CollectableType::Ad, 0, 1);
  game.Seconds(1);
  game.Click("HouseAdSkipButton");
  EXPECT_FALSE(Shown("HouseAdRewarded"));
  // Together with the second before the skip this makes 5 s, well past the 3 s at which a reward
  // would have come.
  game.Seconds(4);
  EXPECT_TRUE(Paused());
  EXPECT_FALSE(WheelShown());
  EXPECT_EQ(Logged().back(), "RewardAd: Closed");
}

TEST_F(HouseAds, CountdownsStandStillWhileTheApplicationIsAway) {
  game.manager().AddItemToMenu(CollectableType::Ad, 0, 1);
  game.Seconds(1);
  // About 2 s remain. Five seconds away must take nothing from them, and 2.1 s after the return
  // complete the reward.
  const double left = House().SecondsLeft();
  game.engine().onApplicationPause.Invoke(true);
  game.Seconds(5);
  EXPECT_DOUBLE_EQ(House().SecondsLeft(), left);
  EXPECT_FALSE(WheelShown());
  game.engine().onApplicationPause.Invoke(false);
  game.Seconds(2.1);
  EXPECT_TRUE(WheelShown());
}

TEST_F(HouseAds, AnInterstitialLoadedDuringARewardedAdWaitsUntilTheScreenIsFree) {
  game.manager().AddItemToMenu(CollectableType::Ad, 0, 1);
  LoadInterstitial();
  // Past the interstitial's load time of 1 s but short of the reward at 3 s, so the rewarded ad
  // still has the screen.
  game.Seconds(2.5);
  EXPECT_FALSE(Shown("HouseAdInterstitial"));
  EXPECT_TRUE(Paused()) << "no ready event unpaused the game behind the rewarded ad";
  game.Seconds(0.6);  // the reward: the wheel
  EXPECT_TRUE(WheelShown());
  game.Seconds(1.1);
  EXPECT_TRUE(Shown("HouseAdInterstitial"));
}

TEST_F(HouseAds, ANewGameSceneForgetsTheLastOnesAds) {
  game.manager().AddItemToMenu(CollectableType::Ad, 0, 1);
  // Leaves the scene with the rewarded ad still on screen. The 4 s waited in the new game outlast
  // its 3 s countdown, so a reward carried over would show.
  game.StartMenu();
  game.engine().prefs.SetText("AdsEnabled", "False");
  game.StartGame();
  EXPECT_EQ(House().Shown(), HouseAdProvider::Showing::Nothing);
  game.Seconds(4);
  EXPECT_FALSE(WheelShown()) << "no reward from the last scene's ad";
  EXPECT_FALSE(Paused());
}

TEST_F(FailingHouseAds, EveryAdFailsAtOnceAndTheRunGoesOn) {
  EXPECT_FALSE(Paused()) << "unavailable at start";
  LoadInterstitial();
  game.Seconds(1.1);
  EXPECT_FALSE(Shown("HouseAdInterstitial"));
  EXPECT_FALSE(Paused());
  game.manager().AddItemToMenu(CollectableType::Ad, 0, 1);
  // Asking for the ad pauses the game at once, and the failure that releases it arrives a frame
  // later.
  EXPECT_TRUE(Paused());
  game.Frames(1);
  EXPECT_FALSE(Shown("HouseAdRewarded"));
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(WheelShown());
  EXPECT_EQ(Logged(), (std::vector<std::string>{"FullAd: Load Failed", "RewardAd: Load",
                                                "RewardAd: Failed to show"}));
}

}  // namespace
}  // namespace eg
