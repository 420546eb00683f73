/*
 * Plays a script file through the headless game process and judges the run by the JSON dumps it
 * prints. RunScript turns the output into parsed dumps, an exit code and an error text, and the
 * tests look at those alone. One test follows a game through four dumps: the set-up, a capture,
 * the opponent's answer and the king's death. The other plays the script twice with one seed and
 * compares the dumps pair by pair.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"
#include "support/Files.h"

namespace eg {
namespace {

using test::json;

// A run's outcome. A line that does not parse sets error and ends the reading, so dumps then holds
// just those before it; tests check error first.
struct ScriptRun {
  int status = -1;
  std::vector<json> dumps;
  std::string error;
};

// Runs the real binary headless on the script file and reads one dump per line.
ScriptRun RunScript(const std::string& scriptFile, unsigned seed) {
  HeadlessProcess process;
  const HeadlessProcess::Result result = process.Run(seed, test::ReadText(scriptFile));
  ScriptRun run;
  run.status = result.exitCode;
  for (const std::string& line : result.Lines()) {
    if (line.empty()) continue;
    std::string why;
    std::optional<json> dump = test::ReadJson(line, &why);
    if (!dump) {
      run.error = "unreadable dump: " + why;
      return run;
    }
    run.dumps.push_back(std::move(*dump));
  }
  return run;
}

std::vector<int> Cell(const json& cell) { return {cell.at(0).get<int>(), cell.at(1).get<int>()}; }

// The pieces of a dump of one type and team.
std::vector<const json*> Pieces(const json& dump, const std::string& type, int team) {
  // These point into the dump and copy nothing, so the dump must outlive the result and stay
  // unchanged.
  std::vector<const json*> out;
  for (const json& p : dump.at("pieces"))
    if (p.at("type").get<std::string>() == type && p.at("team").get<int>() == team)
      out.push_back(&p);
  return out;
}

TEST(ScriptedGameTest, ACaptureTheOpponentsAnswerAndTheKingsDeathThroughTheRealBinary) {
  const ScriptRun run = RunScript(std::string(EG_TEST_DATA_DIR) + "/scripted_game.txt", 7);
  ASSERT_EQ(run.error, "");
  ASSERT_EQ(run.status, 0);
  // The dumps are taken by index below, so a wrong count has to stop the test here.
  ASSERT_EQ(run.dumps.size(), 4u);
  const json& start = run.dumps[0];
  const json& captured = run.dumps[1];
  const json& answered = run.dumps[2];
  const json& ended = run.dumps[3];

  // The set-up: the king, the player's rook and an enemy knight, all idle.
  EXPECT_EQ(start.at("scene").get<std::string>(), "Game");
  EXPECT_EQ(start.at("whitePoints").get<int>(), 0);
  EXPECT_EQ(start.at("pieces").size(), 3u);
  ASSERT_EQ(Pieces(start, "king", 0).size(), 1u);
  EXPECT_EQ(Cell(Pieces(start, "king", 0)[0]->at("pos")), (std::vector<int>{4, 1}));
  ASSERT_EQ(Pieces(start, "rook", 0).size(), 1u);
  EXPECT_EQ(Cell(Pieces(start, "rook", 0)[0]->at("pos")), (std::vector<int>{0, 3}));
  ASSERT_EQ(Pieces(start, "knight", 1).size(), 1u);
  for (const json& p : start.at("pieces")) {
    EXPECT_FALSE(p.at("isMoving").get<bool>());
    EXPECT_FALSE(p.at("isWaiting").get<bool>());
  }

  // The rook took the knight: 30 / 10 white points; it cools down, protected.
  EXPECT_EQ(captured.at("whitePoints").get<int>(), 3);
  EXPECT_TRUE(Pieces(captured, "knight", 1).empty());
  ASSERT_EQ(Pieces(captured, "rook", 0).size(), 1u);
  const json& rook = *Pieces(captured, "rook", 0)[0];
  EXPECT_EQ(Cell(rook.at("pos")), (std::vector<int>{0, 7}));
  // pos and oldPos agree once a move is over; during one they differ, as the enemy rook's do in
  // the next dump.
  EXPECT_EQ(Cell(rook.at("oldPos")), (std::vector<int>{0, 7}));
  EXPECT_FALSE(rook.at("isMoving").get<bool>());
  EXPECT_TRUE(rook.at("isWaiting").get<bool>());
  EXPECT_EQ(rook.at("countdown").get<std::string>(), "0.70s");
  EXPECT_TRUE(rook.at("unbreakable").get<bool>());
  EXPECT_FALSE(rook.at("line").get<bool>());
  EXPECT_EQ(Cell(rook.at("world")), (std::vector<int>{0, 7}));

  // The opponent answered: its rook comes down the king's file and stops on
  // the item that ends its ray.
  ASSERT_EQ(Pieces(answered, "rook", 1).size(), 1u);
  const json& enemy = *Pieces(answered, "rook", 1)[0];
  // Caught in mid-move: pos is already the goal, (4, 5), while oldPos is still the start, (4, 9).
  // The king is alive in this dump and gone by the next.
  EXPECT_TRUE(enemy.at("isMoving").get<bool>());
  EXPECT_EQ(Cell(enemy.at("pos")), (std::vector<int>{4, 5}));
  EXPECT_EQ(Cell(enemy.at("oldPos")), (std::vector<int>{4, 9}));
  EXPECT_TRUE(enemy.at("line").get<bool>());
  EXPECT_EQ(Pieces(answered, "king", 0).size(), 1u);

  // It took the king: the run is over and the menu is back.
  EXPECT_EQ(ended.at("scene").get<std::string>(), "MainMenu");
  // Exactly one more scene load than at the start: the return to the menu, with no other reload
  // between.
  EXPECT_EQ(ended.at("sceneLoads").get<int>(), start.at("sceneLoads").get<int>() + 1);
  EXPECT_FALSE(ended.contains("whitePoints"));
  // The menu's dump has no board to look at, so the capture is proved by its sound, which may
  // stand anywhere in the list.
  bool destroyed = false;
  for (const json& s : ended.at("sounds"))
    destroyed = destroyed || s.at("name").get<std::string>() == "piece_destroy";
  EXPECT_TRUE(destroyed);
}

TEST(ScriptedGameTest, TheSameSeedGivesTheSameGame) {
  const std::string script = std::string(EG_TEST_DATA_DIR) + "/scripted_game.txt";
  const ScriptRun a = RunScript(script, 11);
  const ScriptRun b = RunScript(script, 11);
  ASSERT_EQ(a.error, "");
  // The loop indexes both runs by the first one's count, so unequal counts must stop the test
  // before it.
  ASSERT_EQ(a.dumps.size(), b.dumps.size());
  for (size_t i = 0; i < a.dumps.size(); ++i) {
    EXPECT_EQ(a.dumps[i].at("pieces").size(), b.dumps[i].at("pieces").size()) << i;
    EXPECT_EQ(a.dumps[i].at("frame").get<double>(), b.dumps[i].at("frame").get<double>()) << i;
    for (size_t j = 0; j < a.dumps[i].at("pieces").size(); ++j)
      EXPECT_EQ(Cell(a.dumps[i].at("pieces").at(j).at("pos")),
                Cell(b.dumps[i].at("pieces").at(j).at("pos")))
          << i;
  }
}

}  // namespace
}  // namespace eg
