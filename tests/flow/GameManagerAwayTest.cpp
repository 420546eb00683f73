// A run must not go on while the player is away: losing the foreground or
// asking to go back opens the game menu, once, and only during play.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "engine/SceneObject.h"
#include "support/TestGame.h"

namespace eg {
namespace {

class GameManagerAway : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    game.StartGame();
    game.manager().Ui().StartGameUI->SetActive(false);
    game.Frames(2);
  }
  void Leave() {
    if (GetParam())
      game.engine().onApplicationPause.Invoke(true);
    else
      game.engine().onBackRequested.Invoke();
  }
  TestGame game;
};

TEST_P(GameManagerAway, DuringPlayOpensTheMenuAndStopsTime) {
  ASSERT_FALSE(game.manager().Ui().menuUI->ActiveFlag());
  ASSERT_GT(game.engine().time.timeScale, 0);
  Leave();
  EXPECT_TRUE(game.manager().Ui().menuUI->ActiveFlag());
  EXPECT_EQ(game.engine().time.timeScale, 0);
  EXPECT_TRUE(game.manager().Ui().blockadeUI->ActiveFlag());
}

TEST_P(GameManagerAway, WhilePausedChangesNothing) {
  game.manager().Pause(PauseHolder::Shop);  // paused without the menu
  Leave();
  EXPECT_FALSE(game.manager().Ui().menuUI->ActiveFlag());
}

INSTANTIATE_TEST_SUITE_P(FocusLossAndBack, GameManagerAway, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FocusLost" : "Back"; });

TEST(GameManagerAwayOnce, ComingBackLeavesTheMenuOpenAndTheRunPaused) {
  TestGame game;
  game.StartGame();
  game.manager().Ui().StartGameUI->SetActive(false);
  game.engine().onApplicationPause.Invoke(true);
  game.engine().onApplicationPause.Invoke(false);
  EXPECT_TRUE(game.manager().Ui().menuUI->ActiveFlag());
  EXPECT_EQ(game.engine().time.timeScale, 0);
}

TEST(GameManagerAwayOnce, ALeftSceneNoLongerListens) {
  TestGame game;
  const size_t engineListeners = game.engine().onApplicationPause.ListenerCount();
  game.StartGame();
  game.engine().LoadSceneNow("MainMenu");
  game.engine().onApplicationPause.Invoke(true);  // must not reach the old manager
  game.engine().onBackRequested.Invoke();
  EXPECT_EQ(game.engine().onApplicationPause.ListenerCount(), engineListeners);
  EXPECT_FALSE(game.engine().onBackRequested.HasListeners());
}

}  // namespace
}  // namespace eg
