/*
 * Plays a scripted game through the built binary as a child process and checks the board states it
 * prints as JSON. RunScript starts the process in a data folder of its own, reads its whole
 * output, then turns the lines into dumps; the tests pick pieces and cells out of those. One test
 * pins exact values at four moments of the game, the other plays the script twice with one seed
 * and compares the runs. A failed start or an unreadable line comes back in the run's error, so
 * the tests look at that before the dumps.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/Json.h"

namespace eg {
namespace {

using test::Json;

struct ScriptRun {
  // Stays -1 when the process could not be started; otherwise it is the raw wait status from
  // pclose, where 0 means a normal exit with code 0.
  int status = -1;
  std::vector<Json> dumps;
  std::string error;
};

// Runs the real binary headless on a script and reads one dump per line.
ScriptRun RunScript(const std::string& script, unsigned seed) {
  static std::atomic<int> counter{0};
  // Process id and counter together keep runs apart, both within one test program and between test
  // programs running at the same time.
  const auto dataDir = std::filesystem::temp_directory_path() /
                       ("eg-script-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A folder left by an earlier process with the same id would carry its files into this run.
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  const std::string command = std::string("'") + EG_BINARY + "' --headless --seed " +
                              std::to_string(seed) + " --data-dir '" + dataDir.string() +
                              "' --script '" + script + "'";
  ScriptRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    run.error = "could not start " + command;
    return run;
  }
  std::string out;
  std::array<char, 4096> buffer{};
  // Reading goes on until the pipe is at its end, before pclose waits, so a child with much output
  // is not stuck on a full pipe.
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
  run.status = ::pclose(pipe);
  std::filesystem::remove_all(dataDir);
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    // A last line without a newline still counts; start then moves past the size and the loop
    // ends.
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    std::string why;
    auto json = Json::Parse(line, &why);
    if (!json) {
      // The dumps read so far and the exit status stay in the run beside the error.
      run.error = "unreadable dump: " + why;
      return run;
    }
    run.dumps.push_back(std::move(*json));
  }
  return run;
}

std::vector<int> Cell(const Json& cell) { return {cell[0].Int(), cell[1].Int()}; }

// The pieces of a dump of one type and team.
std::vector<const Json*> Pieces(const Json& dump, const std::string& type, int team) {
  // The pointers lead into the given dump, so it must outlive the result.
  std::vector<const Json*> out;
  for (const Json& p : dump["pieces"].items)
    if (p["type"].text == type && p["team"].Int() == team) out.push_back(&p);
  return out;
}

TEST(ScriptedGameTest, ACaptureTheOpponentsAnswerAndTheKingsDeathThroughTheRealBinary) {
  const ScriptRun run = RunScript(std::string(EG_TEST_DATA_DIR) + "/scripted_game.txt", 7);
  ASSERT_EQ(run.error, "");
  ASSERT_EQ(run.status, 0);
  // An assert, since the references below index four dumps.
  ASSERT_EQ(run.dumps.size(), 4u);
  const Json& start = run.dumps[0];
  const Json& captured = run.dumps[1];
  const Json& answered = run.dumps[2];
  const Json& ended = run.dumps[3];

  // The set-up: the king, the player's rook and an enemy knight, all idle.
  EXPECT_EQ(start["scene"].text, "Game");
  EXPECT_EQ(start["whitePoints"].Int(), 0);
  EXPECT_EQ(start["pieces"].size(), 3u);
  ASSERT_EQ(Pieces(start, "king", 0).size(), 1u);
  EXPECT_EQ(Cell((*Pieces(start, "king", 0)[0])["pos"]), (std::vector<int>{4, 1}));
  ASSERT_EQ(Pieces(start, "rook", 0).size(), 1u);
  EXPECT_EQ(Cell((*Pieces(start, "rook", 0)[0])["pos"]), (std::vector<int>{0, 3}));
  ASSERT_EQ(Pieces(start, "knight", 1).size(), 1u);
  for (const Json& p : start["pieces"].items) {
    EXPECT_FALSE(p["isMoving"].boolean);
    EXPECT_FALSE(p["isWaiting"].boolean);
  }

  // The rook took the knight: 30 / 10 white points; it cools down, protected.
  EXPECT_EQ(captured["whitePoints"].Int(), 3);
  EXPECT_TRUE(Pieces(captured, "knight", 1).empty());
  ASSERT_EQ(Pieces(captured, "rook", 0).size(), 1u);
  const Json& rook = *Pieces(captured, "rook", 0)[0];
  EXPECT_EQ(Cell(rook["pos"]), (std::vector<int>{0, 7}));
  EXPECT_EQ(Cell(rook["oldPos"]), (std::vector<int>{0, 7}));
  EXPECT_FALSE(rook["isMoving"].boolean);
  EXPECT_TRUE(rook["isWaiting"].boolean);
  EXPECT_EQ(rook["countdown"].text, "0.70s");
  EXPECT_TRUE(rook["unbreakable"].boolean);
  EXPECT_FALSE(rook["line"].boolean);
  EXPECT_EQ(Cell(rook["world"]), (std::vector<int>{0, 7}));

  // The opponent answered: its rook comes down the king's file and stops on
  // the item that ends its ray.
  ASSERT_EQ(Pieces(answered, "rook", 1).size(), 1u);
  const Json& enemy = *Pieces(answered, "rook", 1)[0];
  EXPECT_TRUE(enemy["isMoving"].boolean);
  EXPECT_EQ(Cell(enemy["pos"]), (std::vector<int>{4, 5}));
  // A moving piece has its target in pos from the start and keeps the cell it left in oldPos until
  // it arrives.
  EXPECT_EQ(Cell(enemy["oldPos"]), (std::vector<int>{4, 9}));
  EXPECT_TRUE(enemy["line"].boolean);
  EXPECT_EQ(Pieces(answered, "king", 0).size(), 1u);

  // It took the king: the run is over and the menu is back.
  EXPECT_EQ(ended["scene"].text, "MainMenu");
  EXPECT_EQ(ended["sceneLoads"].Int(), start["sceneLoads"].Int() + 1);
  EXPECT_FALSE(ended.Has("whitePoints"));
  bool destroyed = false;
  for (const Json& s : ended["sounds"].items) destroyed = destroyed || s["name"].text == "piece_destroy";
  EXPECT_TRUE(destroyed);
}

TEST(ScriptedGameTest, TheSameSeedGivesTheSameGame) {
  const std::string script = std::string(EG_TEST_DATA_DIR) + "/scripted_game.txt";
  const ScriptRun a = RunScript(script, 11);
  const ScriptRun b = RunScript(script, 11);
  ASSERT_EQ(a.error, "");
  // Equal counts make it valid to index b with a's positions.
  ASSERT_EQ(a.dumps.size(), b.dumps.size());
  for (size_t i = 0; i < a.dumps.size(); ++i) {
    EXPECT_EQ(a.dumps[i]["pieces"].size(), b.dumps[i]["pieces"].size()) << i;
    EXPECT_EQ(a.dumps[i]["frame"].number, b.dumps[i]["frame"].number) << i;
    for (size_t j = 0; j < a.dumps[i]["pieces"].size(); ++j)
      EXPECT_EQ(Cell(a.dumps[i]["pieces"][j]["pos"]), Cell(b.dumps[i]["pieces"][j]["pos"])) << i;
  }
}

}  // namespace
}  // namespace eg
