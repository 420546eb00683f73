// Who holds the game still: each holder takes the game and lets it go, and
// time and the opponent go on only when the last one has let go. The table
// opens and closes every pair of holders that can overlap, in either order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsInitializer.h"
#include "ai/EnemyAi.h"
#include "flow/GameManager.h"
#include "menus/FortuneWheel.h"
#include "menus/QuitWindow.h"
#include "engine/SceneObject.h"
#include "engine/ScriptedAdProvider.h"
#include "support/TestGame.h"

namespace eg {
namespace {

using H = PauseHolder;

// Dereferences what the scene finds without a check, so the ad steps work only in a game whose
// scene has an AdsInitializer.
AdsInitializer& Ads(TestGame& g) { return *g.scene().FindFirst<AdsInitializer>(true); }
// Fires one of the ad network's events by name, so a step can end an ad at a chosen moment with no
// real network behind it. The name has to be one the events table knows, as the result of Find is
// used unchecked.
void Raise(TestGame& g, const char* event) { g.engine().ads.events.Find(event)->Invoke(); }

// Each step is a route the game takes: the pause window's buttons, the
// shop's, the wheel's, the network's events.
struct Step {
  // Goes into the trace, so a failure deep in a case tells which step it came after.
  const char* what;
  // Runs against whatever game it is given and keeps nothing of its own, which lets the same step
  // serve in many cases.
  std::function<void(TestGame&)> act;
};

const Step kMenu{"menu opens", [](TestGame& g) { g.manager().OpenMenu(); }};
// Goes through the pause window's own Back rather than a call on the manager, so the button's
// route is what gets tested.
const Step kResume{"Resume",
                   [](TestGame& g) { g.manager().Ui().menuUI->FindBehaviour<QuitWindow>()->Back(); }};
// Makes the same call as kShopClose: OpenShopMenu opens a closed shop and closes an open one.
// Which of the two a step does depends only on its place in the case, so a shop step added or left
// out turns the meaning of the later ones around.
const Step kShop{"shop opens", [](TestGame& g) { g.manager().OpenShopMenu(); }};
const Step kShopClose{"shop closes", [](TestGame& g) { g.manager().OpenShopMenu(); }};
// A Roll handed to the menu brings up the wheel, which is why the cases expect the Wheel holder
// right after this step.
const Step kRoll{"a Roll: the wheel", [](TestGame& g) {
                   g.manager().AddItemToMenu(CollectableType::Roll, 0, 0);
                 }};
// Ends the roll without spinning: the wheel's object is switched off first, then its listeners are
// told, so they already find the wheel gone when they run.
const Step kRollEnds{"the wheel's roll ends", [](TestGame& g) {
                       g.manager().Wheel()->Object().SetActive(false);
                       g.manager().Wheel()->OnRollEnded.Invoke();
                     }};
// The scripted provider must be told that an interstitial is ready before one is asked for. The
// cast assumes the test engine's provider is the scripted one.
const Step kInterstitial{"an interstitial shows", [](TestGame& g) {
                           dynamic_cast<ScriptedAdProvider*>(g.engine().ads.Provider())
                               ->interstitialReady = true;
                           Ads(g).ShowInterstitialAd();
                         }};
const Step kInterstitialCloses{"the interstitial closes",
                               [](TestGame& g) { Raise(g, "interstitial-closed"); }};
const Step kRewarded{"a rewarded ad shows", [](TestGame& g) { Ads(g).LoadRewardAd(); }};
// Sends both events of an ad watched to its end, in this order: the reward brings the wheel, the
// closing releases the ad. Afterwards Wheel is the only holder left.
const Step kRewardedPays{"its reward: the wheel", [](TestGame& g) {
                           Raise(g, "rewarded-earned");
                           Raise(g, "rewarded-closed");
                         }};
const Step kRewardedFails{"the rewarded ad fails",
                          [](TestGame& g) { Raise(g, "rewarded-show-failed"); }};
const Step kPlay{"the start window's Play", [](TestGame& g) { g.manager().CloseStart(); }};
// Puts the score at its maximum before the scroll generation runs; the cases look for the Win
// holder only after both calls.
const Step kWin{"the win", [](TestGame& g) {
                  g.manager().SetScore(GameManager::MaxScore);
                  g.manager().GenerateOnScroll();
                }};

// What must be true right after the step, and still be true two frames later.
struct Expect {
  Step step;
  // Compared exactly, as it is either 0 or 1. Wheel is the one holder that leaves time running:
  // alone it gives 1 with the opponent stopped, but with Shop beside it the scale is 0.
  float timeScale;
  // True only in the rows where no holder is left, since even the wheel alone stops the opponent.
  bool opponentRuns;
  // In the manager's fixed order, not the order of taking: "wheel, then shop" still expects Shop
  // before Wheel, and "an ad, then menu" expects Menu before Ad.
  std::vector<H> holders;
};

struct Case {
  const char* what;
  bool underStartWindow;  // the run's start window is up at first
  std::vector<Expect> steps;
};

// Turns the holders into text so that a failed comparison prints names instead of enum values.
// Each name is followed by a space, so a single menu holder gives "menu " and an empty list gives
// "".
std::string Names(const std::vector<H>& holders) {
  std::string out;
  for (H h : holders) out += std::string(PauseHolderName(h)) + " ";
  return out;
}

// Ads count as one holder however many are up: when an interstitial closes over a rewarded ad, Ad
// must stay until the rewarded one ends too. A typical case is the shop with a Roll bought in it:
// the scale is 0 under both, goes to 1 when the shop closes, and the opponent runs only once the
// roll has ended.
TEST(PauseState, TheGameGoesOnOnlyWhenTheLastHolderLetsGo) {
  const Case cases[] = {
      {"menu, then shop; menu closed first", false,
       {{kMenu, 0, false, {H::Menu}},
        {kShop, 0, false, {H::Menu, H::Shop}},
        {kResume, 0, false, {H::Shop}},
        {kShopClose, 1, true, {}}}},
      {"menu, then shop; shop closed first", false,
       {{kMenu, 0, false, {H::Menu}},
        {kShop, 0, false, {H::Menu, H::Shop}},
        {kShopClose, 0, false, {H::Menu}},
        {kResume, 1, true, {}}}},
      {"shop, then a Roll bought: the shop closed first", false,
       {{kShop, 0, false, {H::Shop}},
        {kRoll, 0, false, {H::Shop, H::Wheel}},
        {kShopClose, 1, false, {H::Wheel}},
        {kRollEnds, 1, true, {}}}},
      {"wheel, then shop; the roll ends first", false,
       {{kRoll, 1, false, {H::Wheel}},
        {kShop, 0, false, {H::Shop, H::Wheel}},
        {kRollEnds, 0, false, {H::Shop}},
        {kShopClose, 1, true, {}}}},
      {"wheel, then menu; Resume first", false,
       {{kRoll, 1, false, {H::Wheel}},
        {kMenu, 0, false, {H::Menu, H::Wheel}},
        {kResume, 1, false, {H::Wheel}},
        {kRollEnds, 1, true, {}}}},
      {"wheel, then menu; the roll ends first", false,
       {{kRoll, 1, false, {H::Wheel}},
        {kMenu, 0, false, {H::Menu, H::Wheel}},
        {kRollEnds, 0, false, {H::Menu}},
        {kResume, 1, true, {}}}},
      {"menu, then an ad; the ad ends first", false,
       {{kMenu, 0, false, {H::Menu}},
        {kInterstitial, 0, false, {H::Menu, H::Ad}},
        {kInterstitialCloses, 0, false, {H::Menu}},
        {kResume, 1, true, {}}}},
      {"an ad, then menu; Resume first", false,
       {{kInterstitial, 0, false, {H::Ad}},
        {kMenu, 0, false, {H::Menu, H::Ad}},
        {kResume, 0, false, {H::Ad}},
        {kInterstitialCloses, 1, true, {}}}},
      {"wheel, then an interstitial; the ad ends first", false,
       {{kRoll, 1, false, {H::Wheel}},
        {kInterstitial, 0, false, {H::Ad, H::Wheel}},
        {kInterstitialCloses, 1, false, {H::Wheel}},
        {kRollEnds, 1, true, {}}}},
      {"a rewarded ad, then its wheel; the ad lets go first", false,
       {{kRewarded, 0, false, {H::Ad}},
        {kRewardedPays, 1, false, {H::Wheel}},
        {kRollEnds, 1, true, {}}}},
      {"wheel, then an interstitial; the roll ends first", false,
       {{kRoll, 1, false, {H::Wheel}},
        {kInterstitial, 0, false, {H::Ad, H::Wheel}},
        {kRollEnds, 0, false, {H::Ad}},
        {kInterstitialCloses, 1, true, {}}}},
      {"an interstitial under a rewarded ad ends first", false,
       {{kRewarded, 0, false, {H::Ad}},
        {kInterstitial, 0, false, {H::Ad}},
        {kInterstitialCloses, 0, false, {H::Ad}},
        {kRewardedFails, 1, true, {}}}},
      {"start window, then an ad; the ad ends first", true,
       {{kInterstitial, 0, false, {H::Ad, H::Start}},
        {kInterstitialCloses, 0, false, {H::Start}},
        {kPlay, 1, true, {}}}},
      {"start window, then an ad; Play first", true,
       {{kInterstitial, 0, false, {H::Ad, H::Start}},
        {kPlay, 0, false, {H::Ad}},
        {kInterstitialCloses, 1, true, {}}}},
      {"start window, then menu; Resume first", true,
       {{kMenu, 0, false, {H::Menu, H::Start}},
        {kResume, 0, false, {H::Start}},
        {kPlay, 1, true, {}}}},
      {"start window, then a Roll; Play first", true,
       {{kRoll, 0, false, {H::Start, H::Wheel}},
        {kPlay, 1, false, {H::Wheel}},
        {kRollEnds, 1, true, {}}}},
      {"menu, then the win: Resume leaves it held", false,
       {{kMenu, 0, false, {H::Menu}},
        {kWin, 0, false, {H::Menu, H::Win}},
        {kResume, 0, false, {H::Win}}}},
      {"the win, then an ad", false,
       {{kWin, 0, false, {H::Win}},
        {kInterstitial, 0, false, {H::Ad, H::Win}},
        {kInterstitialCloses, 0, false, {H::Win}}}},
  };
  // Each case gets a game of its own, so a holder left over from one cannot hide a mistake in the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame::Options options;
    options.adSettings = {{"appkey", "0a1B2c3D4"}};  // the network starts
    TestGame game(options);
    if (c.underStartWindow)
      game.StartGameUnderStartWindow();
    else
      game.StartGame();
    const std::vector<H> atFirst =
        c.underStartWindow ? std::vector<H>{H::Start} : std::vector<H>{};
    // Without the right holders at the outset the steps prove nothing, so this asserts; a failure
    // ends the whole test, not just this case.
    ASSERT_EQ(Names(game.manager().PauseHolders()), Names(atFirst));
    for (const Expect& e : c.steps) {
      SCOPED_TRACE(e.step.what);
      e.step.act(game);
      EXPECT_EQ(game.engine().time.timeScale, e.timeScale);
      // The opponent is seen through its routine count: one while it plays, none while it is held.
      EXPECT_EQ(game.ai().RunningRoutines(), e.opponentRuns ? 1u : 0u);
      EXPECT_EQ(Names(game.manager().PauseHolders()), Names(e.holders));
      game.Frames(2);  // nothing between the steps starts the game either
      EXPECT_EQ(game.engine().time.timeScale, e.timeScale);
      EXPECT_EQ(game.ai().RunningRoutines(), e.opponentRuns ? 1u : 0u);
    }
  }
}

// The blocker covers the board under the windows that take the player
// away from it, not under the panels the player works in.
TEST(PauseState, TheBlockerCoversTheBoardUnderTheMenuAnAdAndTheWin) {
  struct Row {
    Step step;
    bool blocker;
  };
  // One step per fresh game, so the blocker seen is the doing of that step alone.
  const Row rows[] = {{kMenu, true}, {kShop, false}, {kRoll, false}, {kInterstitial, true},
                      {kWin, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.step.what);
    TestGame::Options options;
    options.adSettings = {{"appkey", "0a1B2c3D4"}};
    TestGame game(options);
    game.StartGame();
    r.step.act(game);
    EXPECT_EQ(game.manager().Ui().blockadeUI->ActiveFlag(), r.blocker);
  }
  // The start window comes from the way the run is started, not from a step, so it is checked
  // outside the table.
  TestGame game;
  game.StartGameUnderStartWindow();
  EXPECT_FALSE(game.manager().Ui().blockadeUI->ActiveFlag()) << "the start window is its own";
}

// The wheel's roll ends in real time, 0.3 s after its prize: a menu opened
// in between keeps the opponent still.
TEST(PauseState, AWheelClosingUnderThePauseWindowLeavesTheOpponentStill) {
  TestGame game;
  game.StartGame();
  kRoll.act(game);
  FortuneWheel& wheel = *game.manager().Wheel();
  // Fixes the draw, so the test does not hang on chance.
  wheel.ForceNextDraw(0);
  game.Click("SpinButton");
  while (wheel.isSpinning) game.Frames(1);
  // The spin is over but the wheel has not closed yet, which is the gap the test is about.
  kMenu.act(game);
  // Waits a tenth of a second past the closing delay. The menu has set the time scale to 0 by now,
  // so the wheel can close here only if its delay runs in real time.
  game.Seconds(FortuneWheel::kCloseDelay + 0.1);
  ASSERT_FALSE(wheel.Object().ActiveFlag());
  EXPECT_EQ(game.ai().RunningRoutines(), 0u);
  // The trailing space comes from Names. Wheel has let go although the menu was open above it.
  EXPECT_EQ(Names(game.manager().PauseHolders()), "menu ");
  kResume.act(game);
  EXPECT_EQ(game.ai().RunningRoutines(), 1u);
}

}  // namespace
}  // namespace eg
