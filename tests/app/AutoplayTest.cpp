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

#include "support/Json.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using test::Json;

constexpr int kWidth = 8;
constexpr int kHeight = 21;
constexpr int kTopPieceRow = 22;  // the opening pawns start partly above the board
constexpr int kTopItemRow = 20;

struct PlayedRun {
  int exitCode = -1;
  std::vector<Json> dumps;  // those taken in the game scene
  std::map<std::string, std::string> summary;
  std::vector<std::string> log;
};

// Plays a fresh run with the binary, dumping every few seconds of it.
PlayedRun Autoplay(uint64_t seed, int seconds, const std::string& screen, int dumpEvery = 5) {
  const fs::path dir = fs::temp_directory_path() /
                       ("eg-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(seed) +
                        "-" + screen);
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  {
    std::ofstream script(dir / "dumps.txt");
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
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  fs::remove_all(dir);

  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("autoplay ", 0) == 0) {
      std::istringstream words(line.substr(9));
      for (std::string w; words >> w;)
        if (auto eq = w.find('='); eq != std::string::npos)
          run.summary[w.substr(0, eq)] = w.substr(eq + 1);
      continue;
    }
    if (line.empty() || line[0] != '{') {
      ADD_FAILURE() << "unexpected output: " << line;
      continue;
    }
    std::string why;
    std::optional<Json> dump = Json::Parse(line, &why);
    if (!dump) {
      ADD_FAILURE() << "unreadable dump: " << why;
      continue;
    }
    for (const Json& l : (*dump)["log"].items) run.log.push_back(l.text);
    if ((*dump)["scene"].text == "Game") run.dumps.push_back(std::move(*dump));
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
    const Json& dump = run.dumps[d];
    SCOPED_TRACE("dump at game time " + std::to_string(dump["time"].number));
    const int score = dump["score"].Int();
    const int yd = dump["yDisplacement"].Int();
    EXPECT_GE(score, lastScore);
    EXPECT_GE(yd, lastY);
    lastScore = score;
    lastY = yd;
    // The camera runs ahead of the board during a glide, never behind it.
    EXPECT_GE(dump["camera"]["y"].number, cameraBase + yd - 1e-3);

    const Json& tiles = dump["tiles"];
    ASSERT_EQ(tiles.size(), size_t(kWidth * kHeight));
    for (size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_EQ(tiles[i]["cell"][0].Int(), int(i) % kWidth);
      EXPECT_EQ(tiles[i]["cell"][1].Int(), int(i) / kWidth + yd);
    }
    for (const Json& p : dump["pieces"].items) {
      const int x = p["pos"][0].Int(), y = p["pos"][1].Int();
      const std::string what = p["type"].text + " of team " + std::to_string(p["team"].Int()) +
                               " at " + std::to_string(x) + "," + std::to_string(y);
      EXPECT_TRUE(p["onBoard"].boolean) << what;
      EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y <= kTopPieceRow) << what;
      if (p["isMoving"].boolean) continue;
      EXPECT_EQ(p["world"][0].number, x) << what;
      EXPECT_EQ(p["world"][1].number, y + yd) << what;
      if (p["team"].Int() == 1 && p["type"].text == "pawn") {  // the dump names kinds in lower case
        EXPECT_GE(y, 1) << what;  // a pawn at the end was removed on arrival
      }
    }
    for (const Json& item : dump["items"].items) {
      const int x = item["pos"][0].Int(), y = item["pos"][1].Int();
      const std::string what = item["kind"].text + " at " + std::to_string(x) + "," + std::to_string(y);
      EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y <= kTopItemRow) << what;
      EXPECT_EQ(item["world"][0].number, x) << what;
      EXPECT_EQ(item["world"][1].number, y + yd) << what;
    }
  }
  EXPECT_GE(std::stoi(run.summary.at("score")), lastScore);
  EXPECT_GT(std::stol(run.summary.at("frames")), 0);
  // The player uses items too: bought and collected ones, dragged from the bar.
  EXPECT_GT(std::stoi(run.summary.at("itemsUsed")), 0);
  EXPECT_GT(std::stoi(run.summary.at("bought")), 0);
  int effectsSeen = 0;
  for (const Json& dump : run.dumps) effectsSeen += int(dump["effects"].size());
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
  float cameraBase;
};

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
  const PlayedRun run = Autoplay(1, 240, "1080x2340");
  CheckRun(run, 5.25f);
  ASSERT_FALSE(run.dumps.empty());
  EXPECT_LT(run.dumps.front()["score"].Int(), 100);
  EXPECT_GT(std::stoi(run.summary.at("score")), 100);
  EXPECT_GT(std::stoi(run.summary.at("deepestRow")), 100);
  EXPECT_EQ(run.summary.at("end"), "playing");
  const Json& last = run.dumps.back();
  EXPECT_GT(last["score"].Int(), 100);
  EXPECT_GE(last["yDisplacement"].Int(), 96);
  // Two steps in, every opening pawn is below row 17: enemies there are new.
  int spawnedAbove17 = 0;
  for (const Json& dump : run.dumps) {
    if (dump["yDisplacement"].Int() < 8) continue;
    for (const Json& p : dump["pieces"].items)
      if (p["team"].Int() == 1 && p["pos"][1].Int() >= 17) ++spawnedAbove17;
  }
  EXPECT_GT(spawnedAbove17, 0);
}

}  // namespace
}  // namespace eg
