// What the player is shown beyond the rules, driven through the headless
// runner: the lost run's summary, the travel time of a drag, focus loss.
#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"

namespace eg {
namespace {

using test::json;
using test::UiElement;

// The dumps of a seeded headless run of the script; none when it fails.
std::vector<json> DumpsOf(int seed, const std::string& script) {
  HeadlessProcess process;
  const auto run = process.Run(seed, script);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<json> out;
  if (run.exitCode != 0) return out;
  for (json& dump : test::JsonLines(run.Lines()))
    if (dump.contains("scene")) out.push_back(std::move(dump));
  return out;
}

// A run started from the game scene, no ad in the way.
constexpr const char* kStarted =
    "ad-provider script\n"
    "load Game\n"
    "frames 1\n"
    "click StartGameButton\n";

// A run that reaches 137, passing the checkpoint at 99, whose king an
// enemy rook then takes.
std::string LostRun(int best) {
  return "prefs-clear\n"
         "pref-int BestScore " + std::to_string(best) + "\n" + kStarted +
         "wait 1.3\n"
         "ai stop\n"
         "clear-pieces\n"
         "score 98\n"
         "score 137\n"
         "piece rook 1 4 9\n"
         "ai start\n"
         "wait 4.5\n"
         "dump\n"
         "wait 1\n"
         "dump\n";
}

TEST(FeedbackScript, ALostRunsSummaryShowsItsScoreTheBestAndTheCheckpointOverTheBoardThenTheMenu) {
  struct Case {
    int bestBefore;
    int best;
    bool newBest;
  };
  for (const Case& c : {Case{120, 137, true}, Case{500, 500, false}}) {
    SCOPED_TRACE(c.bestBefore);
    const std::vector<json> dumps = DumpsOf(3, LostRun(c.bestBefore) + "click RunSummary\ndump\n");
    ASSERT_EQ(dumps.size(), 3u);
    const json& overBoard = dumps[0];
    EXPECT_EQ(overBoard.at("scene").get<std::string>(), "Game");
    EXPECT_EQ(overBoard.at("pieces").size(), 0u);  // every piece died with the king
    for (const json* d : {&overBoard, &dumps[1]}) {
      const json& summary = d->at("runSummary");
      ASSERT_TRUE(summary.at("shown").get<bool>()) << d->at("scene").get<std::string>();
      EXPECT_EQ(summary.at("score").get<double>(), 137);
      EXPECT_EQ(summary.at("best").get<double>(), c.best);
      EXPECT_EQ(summary.at("checkpoint").get<double>(), 100);
      EXPECT_EQ(summary.at("newBest").get<bool>(), c.newBest);
    }
    EXPECT_EQ(dumps[1].at("scene").get<std::string>(), "MainMenu");
    EXPECT_EQ(dumps[1].at("prefs").at("BestScore").get<double>(), c.best);
    EXPECT_EQ(UiElement(dumps[1], "BestScore").at("text").get<std::string>(), std::to_string(c.best));
    EXPECT_FALSE(dumps[2].at("runSummary").at("shown").get<bool>());  // tapped away
  }
}

TEST(FeedbackScript, TheSummaryGoesByItselfAfterAFewSecondsAndAQuitRunShowsNone) {
  // Play resumes the checkpoint: no start window on the way.
  const std::vector<json> dumps = DumpsOf(3, LostRun(0) + "wait 3.5\ndump\nclick PlayButton\nframes 1\n"
                                                "click SettingsMenuButton\nclick QuitButton\nframes 2\ndump\n");
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_FALSE(dumps[2].at("runSummary").at("shown").get<bool>());
  EXPECT_EQ(dumps[3].at("scene").get<std::string>(), "MainMenu");
  EXPECT_FALSE(dumps[3].at("runSummary").at("shown").get<bool>());
}

// ln(d + 1) × MoveTime, d from the piece lifted off its cell (one unit
// towards the viewer) to the target cell.
TEST(FeedbackScript, TheTravelTimeBesideTheMarkerIsTheMovesOwnForARookGoingOneAndSevenCells) {
  const std::vector<json> d = DumpsOf(1, std::string(kStarted) +
                                      "wait 1.3\n"
                                      "ai stop\n"
                                      "clear-pieces\n"
                                      "piece rook 0 0 3 1 1\n"
                                      "piece rook 0 0 6 2 1\n"
                                      "press world 0 3\n"
                                      "move world 1 3\n"
                                      "dump\n"
                                      "move world 7 3\n"
                                      "dump\n"
                                      "move world 1 4\n"
                                      "dump\n"
                                      "release world 0 3\n"
                                      "press world 0 6\n"
                                      "move world 1 6\n"
                                      "dump\n"
                                      "move world 7 6\n"
                                      "dump\n"
                                      "release world 7 6\n"
                                      "dump\n"
                                      "wait 4.1\n"
                                      "dump\n"
                                      "wait 0.2\n"
                                      "dump\n");
  ASSERT_EQ(d.size(), 8u);
  EXPECT_EQ(d[0].at("drag").at("travelTime").get<std::string>(), "0.9s");  // ln(√2 + 1) = 0.88
  EXPECT_EQ(d[1].at("drag").at("travelTime").get<std::string>(), "2.1s");  // ln(√50 + 1) = 2.09
  EXPECT_FALSE(d[2].at("drag").contains("travelTime"));  // a cell the rook cannot go to
  EXPECT_TRUE(d[2].at("drag").at("ghost").get<bool>());
  EXPECT_EQ(d[2].at("drag").at("ghostAt").at(0).get<double>(), 1);
  EXPECT_EQ(d[3].at("drag").at("travelTime").get<std::string>(), "1.8s");
  EXPECT_EQ(d[4].at("drag").at("travelTime").get<std::string>(), "4.2s");  // 4.18
  EXPECT_FALSE(d[5].at("drag").at("ghost").get<bool>());
  // The move takes what the label said: still under way at 4.1 s, there at 4.3 s.
  const auto moving = [](const json& dump) {
    for (const json& p : dump.at("pieces"))
      if (p.at("moveTime").get<double>() == 2) return p.at("isMoving").get<bool>();
    return false;
  };
  EXPECT_TRUE(moving(d[6]));
  EXPECT_FALSE(moving(d[7]));
}

TEST(FeedbackScript, LosingTheFocusOpensTheGameMenuAndRegainingItLeavesResumingToThePlayer) {
  const std::vector<json> d = DumpsOf(1, std::string(kStarted) +
                                      "wait 0.5\n"
                                      "focus lost\n"
                                      "dump\n"
                                      "focus gained\n"
                                      "wait 0.5\n"
                                      "dump\n"
                                      "click ResumeButton\n"
                                      "dump\n");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].at("timeScale").get<double>(), 0);
  EXPECT_TRUE(UiElement(d[0], "MenuUI").at("visible").get<bool>());
  EXPECT_EQ(d[1].at("timeScale").get<double>(), 0);
  EXPECT_TRUE(UiElement(d[1], "MenuUI").at("visible").get<bool>());
  EXPECT_EQ(d[2].at("timeScale").get<double>(), 1);
  EXPECT_FALSE(UiElement(d[2], "MenuUI").at("visible").get<bool>());
}

}  // namespace
}  // namespace eg
