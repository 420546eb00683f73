#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"

namespace eg {
namespace {

using test::json;

// The king falls while the wheel spins; the wheel's prize (a Teleport of
// +3 at this stop) lands under the run summary, when the run is over.
TEST(RunEndScript, APrizeLandingAfterTheKingFellTakesNoCheckpointAndKeepsTheScore) {
  HeadlessProcess process;
  const auto run = process.Run(1,
                               "ad-provider script\n"
                               "load Game\n"
                               "frames 1\n"
                               "click StartGameButton\n"
                               "clear-pieces\n"
                               "score 197\n"
                               "piece rook 1 4 3 2.7 1\n"  // onto the king on (4, 1)
                               "wait 0.3\n"
                               "give Roll 0\n"
                               "wheel force 270\n"
                               "wheel spin\n"
                               "wait 3.2\n"  // the rook has arrived; the disc still turns
                               "dump\n"
                               "wait 1.3\n"  // the prize has landed, under the summary
                               "dump\n"
                               "file-print LastGame.txt\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = test::JsonLines(run.Lines());
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0].at("scene"), "Game");
  EXPECT_EQ(dumps[0].at("score"), 197) << "the king falls before the prize";
  EXPECT_EQ(dumps[1].at("scene"), "MainMenu");
  EXPECT_FALSE(dumps[1].at("prefs").contains("LastScore")) << "no checkpoint of an empty board";
  EXPECT_EQ(dumps[1].at("prefs").at("BestScore"), 197) << "the run's score stays as it ended";
  EXPECT_TRUE(dumps[2].at("lines").is_null()) << "no saved game was written";
}

// A checkpoint whose saved game is lost starts the run at 0: the best
// score stays what a run reached, not the hundred of the lost checkpoint.
TEST(RunEndScript, ACheckpointWhoseSavedGameIsUnreadableDoesNotRaiseTheBestScore) {
  HeadlessProcess process;
  const auto run = process.Run(1,
                               "pref-int LastScore 2400\n"
                               "pref-int BestScore 120\n"
                               "file-put LastGame.txt\n"
                               "not a saved game\n"
                               "end-file\n"
                               "load Game\n"
                               "frames 2\n"
                               "dump\n"
                               "click SettingsMenuButton\n"
                               "click QuitButton\n"
                               "frames 2\n"
                               "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = test::JsonLines(run.Lines());
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0].at("score"), 0);
  EXPECT_EQ(dumps[0].at("bestScore"), 120);
  EXPECT_EQ(dumps[1].at("scene"), "MainMenu");
  EXPECT_EQ(dumps[1].at("prefs").at("BestScore"), 120);
}

// A resumed run's score is a score the run has: once its board is back,
// the best score takes it.
TEST(RunEndScript, AResumedCheckpointRaisesTheBestScoreOnceItsBoardIsBack) {
  HeadlessProcess process;
  const auto run = process.Run(1,
                               "load Game\n"
                               "frames 1\n"
                               "score 1\n"
                               "score 99\n"  // checkpoint 100
                               "pref-int BestScore 50\n"
                               "load Game\n"
                               "frames 2\n"
                               "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = test::JsonLines(run.Lines());
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0].at("score"), 100);
  EXPECT_EQ(dumps[0].at("bestScore"), 100);
}

}  // namespace
}  // namespace eg
