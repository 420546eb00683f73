/*
 * Runs the game binary as a child process that plays itself headless, and checks the JSON dumps it
 * prints on the way. Autoplay writes a script of waits and dumps, starts the binary on an empty
 * data directory and sorts its output into a PlayedRun. CheckRun then holds that run against rules
 * for each dump, for the step from one dump to the next and for the closing summary. The seeded
 * suite and the single longer test both go through these two functions.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/Dumps.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using test::json;

constexpr int kWidth = 8;
constexpr int kHeight = 21;
constexpr int kTopPieceRow = 22;  // the opening pawns start partly above the board
// Items stay on the tile rows, 0 to kHeight - 1, while pieces may stand up to two rows higher.
constexpr int kTopItemRow = 20;

struct PlayedRun {
  // Stays -1 when the child could not be started or did not end by exiting, so CheckRun's first
  // assertion stops there.
  int exitCode = -1;
  std::vector<json> dumps;  // those taken in the game scene
  std::map<std::string, std::string> summary;
  // Gathered from every dump, also those outside the game scene.
  std::vector<std::string> log;
};

// Plays a fresh run with the binary, dumping every few seconds of it.
PlayedRun Autoplay(uint64_t seed, int seconds, const std::string& screen, int dumpEvery = 5) {
  // Process id, seed and screen in the name keep test processes running side by side out of each
  // other's files.
  const fs::path dir = fs::temp_directory_path() /
                       ("eg-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(seed) +
                        "-" + screen);
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  {
    // The enclosing block closes the stream, so the script is flushed to disk before the binary
    // reads it.
    std::ofstream script(dir / "dumps.txt");
    // dumpEvery must be positive or the loop does not end. A remainder is dropped: 12 seconds at 5
    // give dumps after 5 and 10.
    for (int t = dumpEvery; t <= seconds; t += dumpEvery) script << "wait " << dumpEvery << "\ndump\n";
  }
  const std::string command = std::string(EG_BINARY) + " --headless --autoplay --seed " +
                              std::to_string(seed) + " --screen " + screen + " --data-dir " +
                              (dir / "data").string() + " --script " +
                              (dir / "dumps.txt").string() + " 2>&1";
  PlayedRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string out;
  char buf[65536];
  // Reads up to end of file before pclose, so the child can't stall on a full pipe.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  fs::remove_all(dir);

  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // The prefix is 9 characters long. After it, a word such as score=120 becomes summary["score"]
    // = "120"; words without an equals sign are skipped.
    if (line.rfind("autoplay ", 0) == 0) {
      std::istringstream words(line.substr(9));
      for (std::string w; words >> w;)
        if (auto eq = w.find('='); eq != std::string::npos)
          run.summary[w.substr(0, eq)] = w.substr(eq + 1);
      continue;
    }
    // Standard error shares the pipe, so a stray message lands here too. ADD_FAILURE records it
    // and reading goes on; an ASSERT could not be used in a function that returns a value.
    if (line.empty() || line[0] != '{') {
      ADD_FAILURE() << "unexpected output: " << line;
      continue;
    }
    std::string why;
    std::optional<json> dump = test::ReadJson(line, &why);
    if (!dump) {
      ADD_FAILURE() << "unreadable dump: " << why;
      continue;
    }
    // The log has to be copied first, as the next line may move the dump away.
    for (const json& l : dump->at("log")) run.log.push_back(l.get<std::string>());
    if (dump->at("scene").get<std::string>() == "Game") run.dumps.push_back(std::move(*dump));
  }
  return run;
}

// What must hold in every dump of a run, and from one dump to the next.
void CheckRun(const PlayedRun& run, float cameraBase) {
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_FALSE(run.dumps.empty());
  ASSERT_FALSE(run.summary.empty()) << "no summary line";
  int lastScore = 0, lastY = 0;
  for (size_t d = 0; d < run.dumps.size(); ++d) {
    const json& dump = run.dumps[d];
    SCOPED_TRACE("dump at game time " + std::to_string(dump.at("time").get<double>()));
    const int score = dump.at("score").get<int>();
    const int yd = dump.at("yDisplacement").get<int>();
    EXPECT_GE(score, lastScore);
    EXPECT_GE(yd, lastY);
    lastScore = score;
    lastY = yd;
    // The camera runs ahead of the board during a glide, never behind it.
    EXPECT_GE(dump.at("camera").at("y").get<double>(), cameraBase + yd - 1e-3);

    const json& tiles = dump.at("tiles");
    ASSERT_EQ(tiles.size(), size_t(kWidth * kHeight));
    // Tiles are listed row by row from the lowest. With yd = 8, tile 19 must be cell (3, 10): 19 %
    // 8 = 3 and 19 / 8 + 8 = 10.
    for (size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_EQ(tiles.at(i).at("cell").at(0).get<int>(), int(i) % kWidth);
      EXPECT_EQ(tiles.at(i).at("cell").at(1).get<int>(), int(i) / kWidth + yd);
    }
    for (const json& p : dump.at("pieces")) {
      const int x = p.at("pos").at(0).get<int>(), y = p.at("pos").at(1).get<int>();
      const std::string what = p.at("type").get<std::string>() + " of team " +
                               std::to_string(p.at("team").get<int>()) +
                               " at " + std::to_string(x) + "," + std::to_string(y);
      EXPECT_TRUE(p.at("onBoard").get<bool>()) << what;
      EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y <= kTopPieceRow) << what;
      // A moving piece is between cells, so its world position is compared only once it rests;
      // then it must match exactly.
      if (p.at("isMoving").get<bool>()) continue;
      EXPECT_EQ(p.at("world").at(0).get<double>(), x) << what;
      EXPECT_EQ(p.at("world").at(1).get<double>(), y + yd) << what;
      if (p.at("team").get<int>() == 1 && p.at("type").get<std::string>() == "pawn") {  // the dump names kinds in lower case
        EXPECT_GE(y, 1) << what;  // a pawn at the end was removed on arrival
      }
    }
    for (const json& item : dump.at("items")) {
      const int x = item.at("pos").at(0).get<int>(), y = item.at("pos").at(1).get<int>();
      const std::string what =
          item.at("kind").get<std::string>() + " at " + std::to_string(x) + "," + std::to_string(y);
      EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y <= kTopItemRow) << what;
      EXPECT_EQ(item.at("world").at(0).get<double>(), x) << what;
      EXPECT_EQ(item.at("world").at(1).get<double>(), y + yd) << what;
    }
  }
  EXPECT_GE(std::stoi(run.summary.at("score")), lastScore);
  EXPECT_GT(std::stol(run.summary.at("frames")), 0);
  // The player uses items too: bought and collected ones, dragged from the bar.
  EXPECT_GT(std::stoi(run.summary.at("itemsUsed")), 0);
  EXPECT_GT(std::stoi(run.summary.at("bought")), 0);
  // Summed over the whole run, since a single dump may well fall between effects.
  int effectsSeen = 0;
  for (const json& dump : run.dumps) effectsSeen += int(dump.at("effects").size());
  EXPECT_GT(effectsSeen, 0) << "no item effect was ever running at a dump";
  // Content that the game cannot build shows in the log.
  for (const std::string& line : run.log) {
    EXPECT_EQ(line.find("No sprite"), std::string::npos) << line;
    EXPECT_EQ(line.find("No template"), std::string::npos) << line;
    EXPECT_EQ(line.find("spawns"), std::string::npos) << line;
  }
}

struct RunCase {
  const char* name;
  uint64_t seed;
  int seconds;
  const char* screen;
  // The lowest camera height allowed at yDisplacement 0; it depends on the screen. With 5.25 and a
  // displacement of 8, the camera must be at 13.249 or above.
  float cameraBase;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in RunCase's namespace.
void PrintTo(const RunCase& c, std::ostream* out) {
  *out << c.name << " (seed " << c.seed << ", " << c.seconds << " s, " << c.screen << ")";
}

class AutoplayRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(AutoplayRuns, ALongRunKeepsTheBoardWhole) {
  const RunCase& c = GetParam();
  CheckRun(Autoplay(c.seed, c.seconds, c.screen), c.cameraBase);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayRuns,
                         ::testing::Values(RunCase{"TallPhone", 2, 300, "1080x2340", 5.25f},
                                           RunCase{"SixteenByNine", 3, 300, "1080x1920", 3.9f},
                                           RunCase{"TabletStepsOfTwo", 4, 300, "1536x2048", 2.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Autoplay, AFreshRunClimbsPastAHundredWhileTheBoardScrollsAndSpawns) {
  const PlayedRun run = Autoplay(3, 240, "1080x2340");  // a run that buys and spins
  CheckRun(run, 5.25f);
  // A failed ASSERT inside CheckRun returns only from CheckRun, so this is tested again before
  // front() and back() are used.
  ASSERT_FALSE(run.dumps.empty());
  EXPECT_LT(run.dumps.front().at("score").get<int>(), 100);
  EXPECT_GT(std::stoi(run.summary.at("score")), 100);
  EXPECT_GT(std::stoi(run.summary.at("deepestRow")), 100);
  EXPECT_EQ(run.summary.at("end"), "playing");
  const json& last = run.dumps.back();
  EXPECT_GT(last.at("score").get<int>(), 100);
  EXPECT_GE(last.at("yDisplacement").get<int>(), 96);
  // Two steps in, every opening pawn is below row 17: enemies there are new.
  int spawnedAbove17 = 0;
  for (const json& dump : run.dumps) {
    // An opening pawn on the top row, 22, is at row 14 or lower after a scroll of 8, so it can't
    // be counted as a new one.
    if (dump.at("yDisplacement").get<int>() < 8) continue;
    for (const json& p : dump.at("pieces"))
      if (p.at("team").get<int>() == 1 && p.at("pos").at(1).get<int>() >= 17) ++spawnedAbove17;
  }
  EXPECT_GT(spawnedAbove17, 0);
}

}  // namespace
}  // namespace eg
