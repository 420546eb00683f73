// The best score of every run: kept under "BestScore", shown in the top bar
// and the menu, and never lowered.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/King.h"
#include "flow/GameManager.h"
#include "types/PrefKeys.h"
#include "menus/MainMenuManager.h"
#include "menus/UpperBar.h"
#include "engine/LayoutRect.h"
#include "engine/UIGraphic.h"
#include "support/QuietBoard.h"
#include "support/TestGame.h"

namespace eg {
namespace {

int32_t Stored(TestGame& game) { return game.engine().prefs.GetInteger(prefs::kBestScore, -1); }

UpperBar& Bar(TestGame& game) { return *game.scene().FindFirst<UpperBar>(true); }

// A run that climbs to score, passing the checkpoints on the way, and loses its king.
void PlayTo(TestGame& game, int32_t score) {
  StartQuietBoard(game);
  game.manager().SetScore(1);
  game.manager().SetScore(score);
  game.king().Die(true);
  game.SeeRunSummaryOverBoard();
}

TEST(BestScore, ARunsHighestScoreIsKeptForTheNextStartOfTheGame) {
  TestGame::Options first;
  first.keepDataDir = true;
  std::filesystem::path dir;
  {
    TestGame game(first);
    dir = game.dataDir();
    PlayTo(game, 150);
    EXPECT_EQ(Stored(game), 150);
  }
  TestGame::Options again;
  again.dataDir = dir;
  TestGame game(again);
  game.StartMenu();
  EXPECT_EQ(game.scene().FindFirst<MainMenuManager>()->bestScoreTxt->text, "150");
  game.StartGame();  // resumes the checkpoint at 100
  EXPECT_EQ(game.manager().Score(), 100);
  EXPECT_EQ(game.manager().BestScore(), 150);
  EXPECT_EQ(Bar(game).BestScore->text, "Best 150");
  std::filesystem::remove_all(dir);
}

TEST(BestScore, NeitherALowerRunNorAWinsResetNorAResetOfProgressLowersIt) {
  TestGame game;
  PlayTo(game, 150);
  game.engine().prefs.SetInteger(prefs::kLastScore, 0);  // the next run starts afresh
  PlayTo(game, 40);
  EXPECT_EQ(Stored(game), 150);

  StartQuietBoard(game);
  EXPECT_EQ(game.manager().BestScore(), 150);
  game.manager().SetScore(1);
  game.manager().SetScore(GameManager::MaxScore);
  game.manager().GenerateOnScroll();  // won: the score starts again from 0
  EXPECT_EQ(game.manager().Score(), 0);
  EXPECT_EQ(game.manager().BestScore(), GameManager::MaxScore);
  game.manager().GoToMenu();
  game.Frames(1);
  EXPECT_EQ(Stored(game), GameManager::MaxScore);
  game.scene().FindFirst<MainMenuManager>()->ResetAllGameInfo();
  EXPECT_EQ(Stored(game), GameManager::MaxScore);
}

// A phone may end a game it has sent to the background: the best is stored
// when the game leaves the foreground, not only at checkpoints.
TEST(BestScore, IsStoredWhenTheGameLeavesTheForeground) {
  TestGame game;
  StartQuietBoard(game);
  game.manager().SetScore(1);
  game.manager().SetScore(60);  // no checkpoint on the way
  EXPECT_EQ(Stored(game), -1);
  game.engine().onApplicationPause.Invoke(true);
  EXPECT_EQ(Stored(game), 60);
}

TEST(BestScore, TheTopBarShowsTheBestAndALineFilledAsFarAsTheScoreIsToTheGoal) {
  TestGame game;
  game.engine().prefs.SetInteger(prefs::kBestScore, 900);
  StartQuietBoard(game);
  game.manager().SetScore(1);
  game.manager().SetScore(625);
  UpperBar& bar = Bar(game);
  EXPECT_EQ(bar.BestScore->text, "Best 900");
  EXPECT_FLOAT_EQ(bar.progressFill->anchorMax.x, 0.25f);
  const Rect track = bar.progressFill->ParentRect()->ScreenRect();
  EXPECT_NEAR(bar.progressFill->ScreenRect().width, track.width / 4, 0.5f);
  game.manager().SetScore(1000);
  EXPECT_EQ(bar.BestScore->text, "Best 1000");
}

}  // namespace
}  // namespace eg
