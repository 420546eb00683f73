// The prize wheel: where a draw stops, which band a score takes, what it
// hands out, and how it holds the opponent.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/EnemyAi.h"
#include "flow/GameManager.h"
#include "menus/FortuneWheel.h"
#include "menus/PrizeDisplay.h"
#include "engine/LayoutRect.h"
#include "engine/SceneObject.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "support/ItemBar.h"
#include "support/TestGame.h"

namespace eg {
namespace {

using K = CollectableType;

// Bounds so close together that each draw below lands in a sector of its
// own, told apart by the gold it pays.
constexpr const char* kNarrowSectors =
    "fantScores 0\n"
    "sector 2 Gold:11\n"
    "sector 3 Gold:12\n"
    "sector 8 Gold:13\n"
    "sector 9 Gold:14\n"
    "sector 100 Gold:15\n";

// A single sector takes in all the stops used with this text, so the prize depends on the score
// band alone: band index 0 pays 1 gold, index 4 pays 5.
constexpr const char* kFiveBands =
    "fantScores 5\n"
    "sector 100 Gold:1 Gold:2 Gold:3 Gold:4 Gold:5\n";

class Wheel : public ::testing::Test {
 protected:
  void Start(const char* fixture) {
    game.engine().resources.Override("wheel", fixture);
    game.StartGame();
    if (SceneObject* window = game.manager().Ui().StartGameUI) window->SetActive(false);
  }
  FortuneWheel& wheel() { return *game.manager().Wheel(); }
  // A roll as a collected wheel item gives it, then a press of the button.
  void RollAndSpin(int32_t r) {
    game.manager().AddItemToMenu(K::Roll, 0, 1);
    wheel().ForceNextDraw(r);
    Click(game, wheel().spinBtn->Object());
  }
  bool Shown() { return wheel().Object().ActiveInTree(); }

  TestGame game;
};

TEST(WheelStop, TheStopIsTheTurnPast360OverThreePointSixAHalfGoingToTheEvenSide) {
  // Exact halves show the rounding: 9 / 3.6 = 2.5 gives 2 and 27 / 3.6 = 7.5 gives 8, each the
  // even neighbour. 359 / 3.6 is about 99.7 and gives 100.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},   {9, 2},   {27, 8},  {359, 100},
                                               {18, 5},  {45, 12}, {63, 18}, {180, 50}};
  for (auto [r, p] : cases) EXPECT_EQ(FortuneWheel::StopPosition(r), p) << r;
}

TEST_F(Wheel, EachDrawStopsOnItsSectorAndThePastTheLastBoundGivesNothing) {
  const struct {
    int32_t r;
    int32_t gold;  // 0: no prize
  } cases[] = {{0, 11}, {9, 12}, {27, 14}, {359, 0}};
  // A bound belongs to the next sector. Draw 9 stops at 2, which is past "sector 2" and pays 12;
  // draw 27 stops at 8 and pays 14. Draw 359 stops at 100, which no sector takes in, so it pays
  // nothing.
  Start(kNarrowSectors);
  for (const auto& c : cases) {
    SCOPED_TRACE("r = " + std::to_string(c.r));
    const int32_t before = game.manager().WhitePoints();
    RollAndSpin(c.r);
    EXPECT_TRUE(wheel().isSpinning);
    EXPECT_FALSE(wheel().spinBtn->interactable);
    // After 3.6 seconds the prize is paid but the wheel is still shown; 0.35 seconds later it must
    // be gone.
    game.Seconds(3.6);
    EXPECT_EQ(game.manager().WhitePoints(), before + c.gold);
    ASSERT_TRUE(wheel().LastPrize());
    EXPECT_EQ(wheel().LastPrize()->kind, c.gold ? K::Gold : K::None);
    // The disc makes one full turn and then the drawn angle, so a draw of 27 ends near 387
    // degrees.
    EXPECT_NEAR(wheel().Angle(), 360 + c.r, 0.1) << "the disc stops where the draw said";
    EXPECT_TRUE(Shown()) << "it stays up a moment";
    game.Seconds(0.35);
    EXPECT_FALSE(Shown());
    EXPECT_GT(game.ai().RunningRoutines(), 0u) << "the opponent goes on";
  }
}

TEST_F(Wheel, AScoreTakesTheColumnOfItsBandAndOneAtOrPastTheWinningScoreTheLast) {
  // The bands are 500 points wide: 499 is still in index 0 and 500 starts index 1. By that step
  // 2500 would reach index 5, but it is held at 4, the last column.
  const std::pair<int32_t, int32_t> cases[] = {{0, 1},    {499, 1},  {500, 2},
                                               {2000, 5}, {2499, 5}, {2500, 5}};
  Start(kFiveBands);
  for (auto [score, gold] : cases) {
    EXPECT_EQ(wheel().BandOf(score), gold - 1) << score;
    game.manager().SetScore(score);
    const int32_t before = game.manager().WhitePoints();
    RollAndSpin(100);
    game.Seconds(4);
    EXPECT_EQ(game.manager().WhitePoints(), before + gold) << score;
  }
}

// A Roll won on the wheel is a spin of its own: the wheel stays up after
// the prize, its button lit again, and closes after the last spin.
TEST_F(Wheel, ARollPrizeOnTheOpenWheelGivesItsOwnSpinBeforeTheWheelCloses) {
  Start("fantScores 0\nsector 50 Roll:1\nsector 100 Gold:7\n");
  RollAndSpin(40);
  game.Seconds(3.6);
  EXPECT_EQ(wheel().LastPrize()->kind, K::Roll);
  EXPECT_EQ(wheel().PendingRolls(), 1);
  game.Seconds(0.35);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(wheel().spinBtn->interactable);
  EXPECT_EQ(game.ai().RunningRoutines(), 0u) << "the opponent waits for the last spin";
  const int32_t before = game.manager().WhitePoints();
  wheel().ForceNextDraw(300);
  game.Click("SpinButton");
  game.Seconds(4);
  EXPECT_EQ(game.manager().WhitePoints(), before + 7);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(game.ai().RunningRoutines(), 1u);
}

TEST_F(Wheel, TheOpponentStandsStillFromTheRollUntilTheWheelHasFinished) {
  Start(kFiveBands);
  ASSERT_GT(game.ai().RunningRoutines(), 0u);
  game.manager().AddItemToMenu(K::Roll, 0, 1);
  EXPECT_EQ(game.ai().RunningRoutines(), 0u);
  game.Seconds(5);
  EXPECT_EQ(game.ai().RunningRoutines(), 0u) << "the wheel waits for its press";
  EXPECT_TRUE(wheel().spinBtn->interactable);
  Click(game, wheel().spinBtn->Object());
  Click(game, wheel().spinBtn->Object());  // a second press does nothing
  // At 3.7 seconds the opponent must still be held, and by 3.9 exactly one routine runs, so the
  // ignored second press did not start it twice.
  game.Seconds(3.7);
  EXPECT_EQ(game.ai().RunningRoutines(), 0u);
  game.Seconds(0.2);
  EXPECT_EQ(game.ai().RunningRoutines(), 1u);
  EXPECT_EQ(game.manager().WhitePoints(), 1) << "one spin, one prize";
}

TEST_F(Wheel, TheDiscShowsThePrizesOfTheBandTheScoreIsIn) {
  Start(kFiveBands);
  // 1200 / 500 gives index 2, the third band. The disc must already show that column when the roll
  // arrives, before any spin.
  game.manager().SetScore(1200);
  game.manager().AddItemToMenu(K::Roll, 0, 1);
  const auto* disc = wheel().spinner->FindBehaviour<UIImage>();
  EXPECT_EQ(disc->sprite, "wheel:100-21-3");
}

// After the stop the prize stands on a card with what it is worth, outlives
// the wheel's closing, then flies to where it went and is gone; the prize
// itself was paid at the stop.
TEST(WheelPrize, ThePrizeShowsOnACardThenFliesToTheCounterOrTheBarItWentTo) {
  struct Case {
    const char* fixture;
    K kind;
    const char* caption;
    const char* destination;  // "" for the prize's own icon in the bar
  };
  const Case cases[] = {
      {"fantScores 0\nsector 100 Gold:25\n", K::Gold, "+25", "WhitePointsIcon"},
      {"fantScores 0\nsector 100 Ruby:3\n", K::Ruby, "+1", "DarkPointsIcon"},
      {"fantScores 0\nsector 100 Teleport:8\n", K::Teleport, "+8", "ScoreIcon"},
      {"fantScores 0\nsector 100 Boomb_M:0\n", K::Bomb_M, "Bomb 5×5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    TestGame game;
    game.engine().resources.Override("wheel", c.fixture);
    game.StartGame();
    FortuneWheel& wheel = *game.manager().Wheel();
    PrizeDisplay& display = *game.scene().FindFirst<PrizeDisplay>(true);
    game.manager().AddItemToMenu(K::Roll, 0, 1);
    wheel.ForceNextDraw(40);
    Click(game, wheel.spinBtn->Object());
    game.Seconds(3.55);  // just past the stop
    ASSERT_TRUE(display.Shown());
    EXPECT_EQ(display.Kind(), c.kind);
    EXPECT_EQ(display.caption->text, c.caption);
    EXPECT_EQ(display.icon->sprite, "item:" + std::string(CollectableTypeName(c.kind)));
    EXPECT_FALSE(display.Flying());
    game.Seconds(0.35);
    EXPECT_FALSE(wheel.Object().ActiveInTree()) << "the wheel closes when it always has";
    EXPECT_TRUE(display.Shown());
    const LayoutRect* target =
        *c.destination ? game.scene().FindByName(c.destination)->FindBehaviour<LayoutRect>()
                       : Bar(game).Icons().back()->Object().FindBehaviour<LayoutRect>();
    const auto distance = [&] {
      const Vec2 a = display.icon->Object().FindBehaviour<LayoutRect>()->ScreenRect().Center();
      const Vec2 b = target->ScreenRect().Center();
      return std::hypot(a.x - b.x, a.y - b.y);
    };
    const float start = distance();
    game.Seconds(PrizeDisplay::kHoldSeconds - 0.4 + PrizeDisplay::kFlightSeconds * 0.9);  // 0.4 s since the stop
    EXPECT_TRUE(display.Flying());
    EXPECT_FALSE(game.scene().FindByName("WheelPrizeCard", true)->ActiveInTree()) << "only the picture flies";
    EXPECT_LT(distance(), start * 0.3f);
    game.Seconds(0.1);
    EXPECT_FALSE(display.Shown());
  }
}

}  // namespace
}  // namespace eg
