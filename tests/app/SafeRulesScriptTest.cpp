// Where the game takes the safe way, played through the real binary: each
// test is the script that once showed the fault, with the sound result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"
#include "support/ScratchFolder.h"

namespace eg {
namespace {

using test::json;

// A new run with the scripted network (no interstitial in the way), its
// start window closed and the opening's pawns come and gone.
constexpr const char* kQuietRun =
    "ad-provider script\n"
    "load Game\n"
    "frames 1\n"
    "click StartGameButton\n"
    "wait 1.5\n"
    "clear-pieces\n";

std::vector<json> Dumps(const HeadlessProcess::Result& run) { return test::JsonLines(run.Lines()); }

struct Piece {
  std::string type;
  int team;
  int x, y;
  double moveTime, waitTime;
  bool operator==(const Piece&) const = default;
};

std::vector<Piece> Pieces(const json& dump) {
  std::vector<Piece> out;
  for (const json& p : dump.at("pieces"))
    out.push_back({p.at("type"), p.at("team"), p.at("pos").at(0), p.at("pos").at(1),
                   p.at("moveTime"), p.at("waitTime")});
  return out;
}

void PrintTo(const Piece& p, std::ostream* os) {
  *os << p.type << "/" << p.team << "@(" << p.x << "," << p.y << ") " << p.moveTime << "/"
      << p.waitTime;
}

// A CpKing's piece is saved as a king record, as the run's king is; the
// file marks the run's king's cell, so a resume moves the run's king to it
// and makes the other an extra piece.
TEST(SafeRulesScript, AnExtraKingResumesAsAnExtraPieceAndTheRunsKingWhereItWas) {
  HeadlessProcess process;
  const auto run = process.Run(1, std::string(kQuietRun) +
                                      "give CpKing 0\n"
                                      "bar-drag 1 6 8\n"
                                      "frames 2\n"
                                      "score 50\n"
                                      "score 99\n"
                                      "load Game\n"
                                      "frames 2\n"
                                      "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(Pieces(dumps[0]), (std::vector<Piece>{{"king", 0, 4, 1, 1, 1},  // the run's own
                                                  {"king", 0, 6, 8, 0.8, 0.8}}));
}

// A file written before the king's cell was marked, with two king records:
// the first is the run's king, the other an extra piece; with one, the
// run resumes as it always did.
TEST(SafeRulesScript, ASavedGameWithoutTheKingsMarkTakesItsFirstKingForTheRunsOwn) {
  std::string board;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 8; ++x) {
      board += "Tile[" + std::to_string(x) + ":" + std::to_string(y) + "];\n";
      if (x == 2 && y == 3) board += "Piece\n5\n0\n1.5\n2\n";
      if (x == 6 && y == 9) board += "Piece\n5\n0\n0.8\n0.8\n";
    }
  HeadlessProcess process;
  const auto run = process.Run(1,
                               "ad-provider script\n"
                               "pref-int LastScore 100\n"
                               "file-put LastGame.txt\n0\n0\n0\n" +
                                   board +
                                   "End\n"
                                   "end-file\n"
                                   "load Game\n"
                                   "frames 2\n"
                                   "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(Pieces(dumps[0]), (std::vector<Piece>{{"king", 0, 2, 3, 1.5, 2},
                                                  {"king", 0, 6, 9, 0.8, 0.8}}));
}

// The Teleport's score passes the checkpoint while it is being collected:
// the saved game must not hold it, or it pays again after a resume.
TEST(SafeRulesScript, ATeleportCollectedAtACheckpointIsNotInTheSavedGame) {
  HeadlessProcess process;
  const auto run = process.Run(1, std::string(kQuietRun) +
                                      "score 96\n"
                                      "item Teleport 5 4 2\n"
                                      "drag world 4 1 4 2\n"
                                      "wait 2\n"
                                      "dump\n"
                                      "load Game\n"
                                      "frames 2\n"
                                      "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0].at("score"), 102);
  EXPECT_EQ(dumps[0].at("prefs").at("LastScore"), 100);
  EXPECT_EQ(dumps[1].at("score"), 100);
  for (const json& item : dumps[1].at("items")) EXPECT_NE(item.at("kind"), "Teleport") << item;
}

// The camera's step starts with the king's climb to row 5 and scrolls the
// board four rows while the bomb sweeps: the bomb stays on the world cells
// it was dropped on, where the one queen stood.
TEST(SafeRulesScript, ABombDroppedBeforeAScrollStaysOnItsWorldCells) {
  HeadlessProcess process;
  const auto run = process.Run(1, std::string(kQuietRun) +
                                      "ai stop\n"
                                      "piece queen 1 2 6\n"
                                      "piece queen 1 2 10\n"
                                      "give Boomb_S 0\n"
                                      "drag world 4 1 4 2\n"
                                      "wait 1.8\n"
                                      "drag world 4 2 4 3\n"
                                      "wait 1.8\n"
                                      "drag world 4 3 4 4\n"
                                      "wait 1.8\n"
                                      "drag world 4 4 4 5\n"
                                      "wait 0.53\n"
                                      "bar-drag 1 2 6\n"  // its release 0.7 s after the last move
                                      "dump\n"
                                      "wait 1.5\n"
                                      "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0].at("yDisplacement"), 0) << "the bomb came before the scroll";
  EXPECT_EQ(dumps[1].at("yDisplacement"), 4);
  EXPECT_EQ(dumps[1].at("whitePoints"), 9) << "one queen's bounty";
  int queens = 0;
  for (const Piece& p : Pieces(dumps[1])) queens += p.type == "queen";
  EXPECT_EQ(queens, 1) << "the queen four rows above survives";
}

// A Roll bought in the shop opens the wheel in front of it; a second one
// that comes while the wheel is up (here handed over, as a prize on the
// wheel is) gives its own spin, the wheel staying up for it.
TEST(SafeRulesScript, EveryRollThatComesWhileTheWheelIsUpGivesItsSpin) {
  HeadlessProcess process;
  const auto run = process.Run(1, std::string(kQuietRun) +
                                      "white-points 100\n"
                                      "shop open\n"
                                      "shop buy Roll\n"
                                      "give Roll 0\n"
                                      "shop close\n"
                                      "wheel force 0\n"  // Gold:15 in the first band
                                      "wheel spin\n"
                                      "wait 4\n"
                                      "dump\n"
                                      "wheel force 0\n"
                                      "wheel spin\n"
                                      "wait 4\n"
                                      "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0].at("whitePoints"), 100 - 20 + 15);
  EXPECT_TRUE(dumps[0].at("wheel").at("shown"));
  EXPECT_TRUE(dumps[0].at("wheel").at("interactable"));
  EXPECT_EQ(dumps[0].at("pauseHolders"), json::array({"wheel"}));
  EXPECT_EQ(dumps[1].at("whitePoints"), 100 - 20 + 15 + 15);
  EXPECT_FALSE(dumps[1].at("wheel").at("shown"));
  EXPECT_EQ(dumps[1].at("pauseHolders"), json::array());
}

// A lasting freeze slows a piece by 0.2 s up to 5 s: it never cuts a
// longer time down to 5.
TEST(SafeRulesScript, ALastingFreezeNeverSpeedsAPieceUp) {
  HeadlessProcess process;
  const auto run = process.Run(1, std::string(kQuietRun) +
                                      "ai stop\n"
                                      "piece rook 1 2 8 8 1\n"
                                      "piece rook 1 3 8 4.9 1\n"
                                      "give FreezeBoots_G 0\n"
                                      "bar-drag 1 2 8\n"
                                      "wait 1\n"
                                      "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 1u);
  for (const json& p : dumps[0].at("pieces")) {
    if (p.at("type") != "rook") continue;
    const double was = p.at("pos").at(0) == 2 ? 8 : 4.9;
    EXPECT_EQ(p.at("moveTime"), was == 8 ? 8 : 5) << p;
    EXPECT_EQ(p.at("basicMoveTime"), p.at("moveTime")) << p;
  }
}

// The pause window opened and closed while the wheel is up: the wheel
// still holds the opponent, so the rook placed then stands still.
TEST(SafeRulesScript, AResumeWhileTheWheelIsUpLeavesTheOpponentStill) {
  HeadlessProcess process;
  const auto run = process.Run(1, std::string(kQuietRun) +
                                      "give Roll 0\n"
                                      "click SettingsMenuButton\n"
                                      "click ResumeButton\n"
                                      "piece rook 1 4 10 0.5 0.5\n"
                                      "wait 2\n"
                                      "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(Pieces(dumps[0]), (std::vector<Piece>{{"king", 0, 4, 1, 1, 1},
                                                  {"rook", 1, 4, 10, 0.5, 0.5}}));
  EXPECT_TRUE(dumps[0].at("wheel").at("shown"));
  EXPECT_EQ(dumps[0].at("timeScale"), 1);
  EXPECT_EQ(dumps[0].at("pauseHolders"), json::array({"wheel"}));
}

// A new run's start window holds the game: the clock and the opponent wait
// for its Play, and an interstitial closing over it does not start them.
TEST(SafeRulesScript, TheStartWindowHoldsTheRunUntilItsPlayEvenThroughAnAd) {
  HeadlessProcess process;
  const auto run = process.Run(1,
                               "ad-provider script\n"
                               "ad-ready interstitial true\n"
                               "load Game\n"
                               "frames 1\n"
                               "ad-request interstitial\n"
                               "ad-event interstitial-ready\n"
                               "dump\n"
                               "ad-event interstitial-closed\n"
                               "wait 2\n"
                               "dump\n"
                               "click StartGameButton\n"
                               "wait 2\n"
                               "dump\n",
                               true, "--appkey 0a1B2c3D4");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[1].at("timeScale"), 0);
  EXPECT_EQ(dumps[1].at("time"), 0) << "no game time passed under the window";
  int enemies = 0;
  for (const Piece& p : Pieces(dumps[1])) enemies += p.team == 1;
  EXPECT_EQ(enemies, 0) << "the opening's pawns wait for Play";
  EXPECT_EQ(dumps[0].at("pauseHolders"), json::array({"ad", "start"}));
  EXPECT_EQ(dumps[1].at("pauseHolders"), json::array({"start"}));
  EXPECT_EQ(dumps[2].at("pauseHolders"), json::array());
  EXPECT_EQ(dumps[2].at("timeScale"), 1);
  for (const Piece& p : Pieces(dumps[2])) enemies += p.team == 1;
  EXPECT_EQ(enemies, 6);
}

// With no band to read, every generation says so in the table's error line.
TEST(SafeRulesScript, AnEmptySpawnTableLogsItsErrorLine) {
  test::ScratchFolder folder("empty-spawns");
  const std::filesystem::path empty = folder.Path() / "spawns.txt";
  std::ofstream{empty};
  HeadlessProcess process;
  const auto run = process.Run(1, "spawns " + empty.string() + "\n" + std::string(kQuietRun) +
                                   "drag world 4 1 4 2\n"
                                   "wait 1.8\n"
                                   "drag world 4 2 4 3\n"
                                   "wait 1.8\n"
                                   "drag world 4 3 4 4\n"
                                   "wait 1.8\n"
                                   "drag world 4 4 4 5\n"
                                   "wait 2\n"
                                   "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0].at("yDisplacement"), 4);
  int lines = 0;
  for (const json& line : dumps[0].at("log"))
    lines += line == "There should not be genetarion when Score is bigger than MaxScore "
                     "[SpawnSettings.GetKeyFromScore Error]";
  EXPECT_GE(lines, 2) << dumps[0].at("log");
}

}  // namespace
}  // namespace eg
