/*
 * Checks the ways into and out of the pause menu in a running game. A pause has effects in several
 * places: the time scale, the menu and its blockade, and the enemy's routines. The tests therefore
 * look at all of them before and after the resume button, and also cover the two cases where that
 * button is not the way out: a won game and quitting to the main menu.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ai/EnemyAi.h"
#include "flow/GameManager.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// Every way of pausing must end in the same state, so one resume button can undo them all. Each
// case runs in a fresh game, and its name is traced in a failure.
TEST(QuitWindow, BackRestartsTheGameWhateverPausedIt) {
  struct Case {
    const char* pausedBy;
    std::function<void(TestGame&)> pause;
  };
  const Case cases[] = {
      {"the settings button", [](TestGame& g) { g.Click("SettingsMenuButton"); }},
      {"losing the foreground", [](TestGame& g) { g.engine().onApplicationPause.Invoke(true); }},
      {"the back key", [](TestGame& g) { g.engine().onBackRequested.Invoke(); }},
      {"the menu over a window of its own",
       [](TestGame& g) {
         // Two holders overlap here: the win hold begins first and is released while the menu is
         // open. The menu's own hold must keep the time scale at 0.
         g.manager().Pause(PauseHolder::Win);
         g.manager().OpenMenu();
         g.manager().Unpause(PauseHolder::Win);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pausedBy);
    TestGame game;
    game.StartGame();
    c.pause(game);
    ASSERT_EQ(game.engine().time.timeScale, 0);
    ASSERT_TRUE(game.manager().Ui().menuUI->ActiveInTree());
    ASSERT_EQ(game.ai().RunningRoutines(), 0u);
    game.Click("ResumeButton");
    EXPECT_EQ(game.engine().time.timeScale, 1);
    EXPECT_FALSE(game.manager().Ui().menuUI->ActiveInTree());
    EXPECT_FALSE(game.manager().Ui().blockadeUI->ActiveInTree());
    EXPECT_GT(game.ai().RunningRoutines(), 0u);
    // A time scale of 1 alone would not prove that the game runs, so the clock must also advance
    // over six frames.
    const double before = game.engine().time.gameClock;
    game.Frames(6);
    EXPECT_GT(game.engine().time.gameClock, before);
  }
}

TEST(QuitWindow, AWonGameCoversTheMenuButtonSoThatNothingResumesIt) {
  TestGame game;
  game.StartGame();
  game.manager().SetScore(GameManager::MaxScore);
  // The test sets the score to the maximum and then takes a scroll step, after which the win
  // window must be up.
  game.manager().GenerateOnScroll();
  ASSERT_TRUE(game.manager().Ui().winGameWindow->ActiveInTree());
  game.Click("SettingsMenuButton");
  EXPECT_FALSE(game.manager().Ui().menuUI->ActiveInTree());
  // Still 0 after the click, so the press neither opened the menu nor released the win's pause.
  EXPECT_EQ(game.engine().time.timeScale, 0);
}

TEST(QuitWindow, QuittingTheRunGoesToTheMenuAndKeepsTheCheckpoint) {
  TestGame game;
  game.StageSavedGame(300);
  game.StartGame();
  game.Click("SettingsMenuButton");
  game.Click("QuitButton");
  // The change to the main menu needs a frame after the click.
  game.Frames(1);
  EXPECT_EQ(game.scene().Name(), "MainMenu");
  EXPECT_EQ(game.engine().prefs.GetInteger("LastScore", 0), 300);
  EXPECT_TRUE(game.engine().files.Exists("LastGame.txt"));
}

}  // namespace
}  // namespace eg
