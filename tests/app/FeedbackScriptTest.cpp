// What the player is shown beyond the rules, driven through the headless
// runner: the lost run's summary, the travel time of a drag, focus loss.
#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessProcess.h"
#include "support/Json.h"

namespace eg {
namespace {

using test::Json;

// The dumps of a seeded headless run of the script; none when it fails.
std::vector<Json> DumpsOf(int seed, const std::string& script) {
  HeadlessProcess process;
  const auto run = process.Run(seed, script);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<Json> out;
  if (run.exitCode != 0) return out;
  for (const std::string& line : run.Lines())
    if (auto dump = Json::Parse(line); dump && dump->Has("scene")) out.push_back(*dump);
  return out;
}

// A run started from the game scene, no ad in the way.
constexpr const char* kStarted =
    "ad-provider script\n"
    "load Game\n"
    "frames 1\n"
    "click StartGameButton\n";

const Json* Element(const Json& dump, const std::string& name) {
  for (const Json& e : dump["ui"].items)
    if (e["name"].text == name) return &e;
  return nullptr;
}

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
    const std::vector<Json> dumps = DumpsOf(3, LostRun(c.bestBefore) + "click RunSummary\ndump\n");
    ASSERT_EQ(dumps.size(), 3u);
    const Json& overBoard = dumps[0];
    EXPECT_EQ(overBoard["scene"].text, "Game");
    EXPECT_EQ(overBoard["pieces"].size(), 0u);  // every piece died with the king
    for (const Json* d : {&overBoard, &dumps[1]}) {
      const Json& summary = (*d)["runSummary"];
      ASSERT_TRUE(summary["shown"].boolean) << (*d)["scene"].text;
      EXPECT_EQ(summary["score"].number, 137);
      EXPECT_EQ(summary["best"].number, c.best);
      EXPECT_EQ(summary["checkpoint"].number, 100);
      EXPECT_EQ(summary["newBest"].boolean, c.newBest);
    }
    EXPECT_EQ(dumps[1]["scene"].text, "MainMenu");
    EXPECT_EQ(dumps[1]["prefs"]["BestScore"].number, c.best);
    EXPECT_EQ((*Element(dumps[1], "BestScore"))["text"].text, "Best " + std::to_string(c.best));
    EXPECT_FALSE(dumps[2]["runSummary"]["shown"].boolean);  // tapped away
  }
}

TEST(FeedbackScript, TheSummaryGoesByItselfAfterAFewSecondsAndAQuitRunShowsNone) {
  // Play resumes the checkpoint: no start window on the way.
  const std::vector<Json> dumps = DumpsOf(3, LostRun(0) + "wait 3.5\ndump\nclick PlayButton\nframes 1\n"
                                                "click SettingsMenuButton\nclick QuitButton\nframes 2\ndump\n");
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_FALSE(dumps[2]["runSummary"]["shown"].boolean);
  EXPECT_EQ(dumps[3]["scene"].text, "MainMenu");
  EXPECT_FALSE(dumps[3]["runSummary"]["shown"].boolean);
}

// ln(d + 1) × MoveTime, d from the piece lifted off its cell (one unit
// towards the viewer) to the target cell.
TEST(FeedbackScript, TheTravelTimeBesideTheMarkerIsTheMovesOwnForARookGoingOneAndSevenCells) {
  const std::vector<Json> d = DumpsOf(1, std::string(kStarted) +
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
  EXPECT_EQ(d[0]["drag"]["travelTime"].text, "0.9s");  // ln(√2 + 1) = 0.88
  EXPECT_EQ(d[1]["drag"]["travelTime"].text, "2.1s");  // ln(√50 + 1) = 2.09
  EXPECT_FALSE(d[2]["drag"].Has("travelTime"));        // a cell the rook cannot go to
  EXPECT_TRUE(d[2]["drag"]["ghost"].boolean);
  EXPECT_EQ(d[2]["drag"]["ghostAt"][0].number, 1);
  EXPECT_EQ(d[3]["drag"]["travelTime"].text, "1.8s");
  EXPECT_EQ(d[4]["drag"]["travelTime"].text, "4.2s");  // 4.18
  EXPECT_FALSE(d[5]["drag"]["ghost"].boolean);
  // The move takes what the label said: still under way at 4.1 s, there at 4.3 s.
  const auto moving = [](const Json& dump) {
    for (const Json& p : dump["pieces"].items)
      if (p["moveTime"].number == 2) return p["isMoving"].boolean;
    return false;
  };
  EXPECT_TRUE(moving(d[6]));
  EXPECT_FALSE(moving(d[7]));
}

TEST(FeedbackScript, LosingTheFocusOpensTheGameMenuAndRegainingItLeavesResumingToThePlayer) {
  const std::vector<Json> d = DumpsOf(1, std::string(kStarted) +
                                      "wait 0.5\n"
                                      "focus lost\n"
                                      "dump\n"
                                      "focus gained\n"
                                      "wait 0.5\n"
                                      "dump\n"
                                      "click ResumeButton\n"
                                      "dump\n");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0]["timeScale"].number, 0);
  EXPECT_TRUE((*Element(d[0], "MenuUI"))["visible"].boolean);
  EXPECT_EQ(d[1]["timeScale"].number, 0);
  EXPECT_TRUE((*Element(d[1], "MenuUI"))["visible"].boolean);
  EXPECT_EQ(d[2]["timeScale"].number, 1);
  EXPECT_FALSE((*Element(d[2], "MenuUI"))["visible"].boolean);
}

}  // namespace
}  // namespace eg
