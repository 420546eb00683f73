// What the board shows the player beyond the rules, driven through the
// headless runner: the threat view's cells, the countdowns of pieces off
// the screen.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"

namespace eg {
namespace {

using test::json;
using Cells = std::set<std::pair<int, int>>;

// The dumps of a seeded headless run of the script; none when it fails.
std::vector<json> DumpsOf(const std::string& script, const std::string& args = "") {
  HeadlessProcess process;
  const auto run = process.Run(1, script, true, args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<json> out;
  if (run.exitCode != 0) return out;
  for (json& dump : test::JsonLines(run.Lines()))
    if (dump.contains("scene")) out.push_back(std::move(dump));
  return out;
}

// A started run with only the king on the board and the opponent stopped.
constexpr const char* kQuietBoard =
    "ad-provider script\n"
    "load Game\n"
    "wait 0.5\n"
    "click StartGameButton\n"
    "ai stop\n"
    "clear-pieces\n";

Cells CellsOf(const json& list) {
  Cells out;
  for (const json& c : list) out.insert({c.at(0).get<int>(), c.at(1).get<int>()});
  return out;
}

// Pieces placed by the script: a pawn attacks its diagonals and not the cell
// before it, a rook's ray stops on the player's bishop it would take.
TEST(BoardLooksScript, TheThreatViewTintsWhereAPlayersPieceWouldBeTaken) {
  const std::vector<json> d = DumpsOf(std::string(kQuietBoard) +
                                      "click SettingsMenuButton\n"
                                      "click ThreatViewButton\n"
                                      "click ResumeButton\n"
                                      "ai stop\n"
                                      "piece pawn 1 6 12\n"
                                      "piece rook 0 6 11\n"
                                      "piece rook 1 0 9\n"
                                      "piece bishop 0 0 7\n"
                                      "frames 1\n"
                                      "dump\n");
  ASSERT_EQ(d.size(), 1u);
  const json& view = d[0].at("threatView");
  EXPECT_TRUE(view.at("on").get<bool>());
  Cells expected = {{5, 11}, {7, 11}, {0, 8}, {0, 7}};
  for (int x = 1; x < 8; ++x) expected.insert({x, 9});
  for (int y = 10; y <= 17; ++y) expected.insert({0, y});  // a ray is 8 cells long
  EXPECT_EQ(CellsOf(view.at("cells")), expected);
}

// Enemy pawns that cannot move wait, each with its countdown, on rows 20,
// 14, 8 and 4. At the start a phone shows the rows up to 14.75, row 14
// under its top bar; a tablet those up to 8.2, row 8 under its bar.
TEST(BoardLooksScript, ACountdownShowsOnlyForAPieceOnTheScreenAndGoesBelowTheBarUnderIt) {
  const std::string script = std::string(kQuietBoard) +
                             "piece pawn 1 0 20 1 3\n"
                             "piece rook 0 0 19\n"
                             "piece pawn 1 2 14 1 3\n"
                             "piece rook 0 2 13\n"
                             "piece pawn 1 5 8 1 3\n"
                             "piece rook 0 5 7\n"
                             "piece pawn 1 7 4 1 3\n"
                             "piece rook 0 7 3\n"
                             "ai start\n"
                             "wait 0.3\n"
                             "dump\n";
  using Row = std::tuple<int, bool, bool>;  // row, on the screen, raised below the bar
  struct Case {
    const char* screen;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"1080x2340", {{20, false, false}, {14, true, true}, {8, true, false}, {4, true, false}}},
      {"449x972", {{20, false, false}, {14, true, true}, {8, true, false}, {4, true, false}}},
      {"1536x2048", {{20, false, false}, {14, false, false}, {8, true, true}, {4, true, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const std::vector<json> d = DumpsOf(script, std::string("--screen ") + c.screen);
    ASSERT_EQ(d.size(), 1u);
    std::vector<Row> rows;
    for (const json& cd : d[0].at("countdowns"))
      rows.emplace_back(cd.at("pos").at(1).get<int>(), cd.at("onScreen").get<bool>(),
                        cd.at("raised").get<bool>());
    EXPECT_EQ(rows, c.rows);
  }
}

}  // namespace
}  // namespace eg
