// What the board shows the player beyond the rules, driven through the
// headless runner: the threat view's cells, the countdowns of pieces off
// the screen, the looks of item effects, a dragged item's aim, a taken
// piece and the last board under a lost run's summary.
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
// 16, 8 and 4. At the start a phone shows the rows up to 16.75, row 16
// under its top bar; a tablet those up to 9.1, row 8's countdown below its bar.
TEST(BoardLooksScript, ACountdownShowsOnlyForAPieceOnTheScreenAndGoesBelowTheBarUnderIt) {
  const std::string script = std::string(kQuietBoard) +
                             "piece pawn 1 0 20 1 3\n"
                             "piece rook 0 0 19\n"
                             "piece pawn 1 2 16 1 3\n"
                             "piece rook 0 2 15\n"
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
      {"1080x2340", {{20, false, false}, {16, true, true}, {8, true, false}, {4, true, false}}},
      {"449x972", {{20, false, false}, {16, true, true}, {8, true, false}, {4, true, false}}},
      {"1536x2048", {{20, false, false}, {16, false, false}, {8, true, false}, {4, true, false}}},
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

std::vector<std::pair<Cells::value_type, std::string>> LooksOf(const json& dump) {
  std::vector<std::pair<Cells::value_type, std::string>> out;
  for (const json& p : dump.at("effectLooks").at("pieces"))
    out.push_back({{p.at("pos").at(0).get<int>(), p.at("pos").at(1).get<int>()},
                   p.at("look").get<std::string>()});
  return out;
}

// A freeze slows the enemies on its square and a warm item speeds up the
// player's pieces: each changed piece is marked while its change is in
// force, a golden one's for good; a bomb's blast shows while it sweeps.
TEST(BoardLooksScript, EveryRunningEffectMarksThePiecesItChangedAndABombItsSquare) {
  const std::vector<json> d = DumpsOf(std::string(kQuietBoard) +
                                      "piece knight 1 2 9\n"
                                      "piece rook 1 3 10\n"
                                      "piece bishop 1 6 12\n"  // off the square
                                      "piece rook 0 1 4\n"
                                      "piece knight 0 5 5\n"
                                      "give FreezeBoots_S 0\n"
                                      "give WarmBoots_G 0\n"
                                      "give Boomb_S 0\n"
                                      "bar-drag 1 3 9\n"
                                      "wait 0.5\n"
                                      "dump\n"
                                      "bar-drag 1 1 4\n"
                                      "wait 1\n"
                                      "dump\n"
                                      "wait 30\n"
                                      "dump\n"
                                      "bar-drag 1 6 12\n"
                                      "wait 0.3\n"
                                      "dump\n"
                                      "wait 1\n"
                                      "dump\n");
  ASSERT_EQ(d.size(), 5u);
  using Looks = std::vector<std::pair<Cells::value_type, std::string>>;
  EXPECT_EQ(LooksOf(d[0]), (Looks{{{2, 9}, "slowed"}, {{3, 10}, "slowed"}}));
  EXPECT_TRUE(d[0].at("effectLooks").at("blasts").empty());
  // The golden boots' routine is over, its change is not.
  EXPECT_EQ(d[1].at("effects").size(), 1u);
  EXPECT_EQ(LooksOf(d[1]), (Looks{{{2, 9}, "slowed"}, {{3, 10}, "slowed"}, {{1, 4}, "hastened"}}));
  EXPECT_EQ(LooksOf(d[2]), (Looks{{{1, 4}, "hastened"}}));  // the freeze was undone
  const json& blasts = d[3].at("effectLooks").at("blasts");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0].at("centre"), json::parse("[6, 12]"));
  EXPECT_EQ(blasts[0].at("side").get<int>(), 3);
  EXPECT_TRUE(d[4].at("effectLooks").at("blasts").empty());
}

// What the aim marks is what the drop then changes: the enemies a freeze
// can slow (not one already at the limit, nor the player's own), and for a
// piece item whether the cell takes it. Over the bar it shows nothing.
TEST(BoardLooksScript, ADraggedItemAimsAtTheSquareAndMarksWhatItsDropChanges) {
  const std::vector<json> d = DumpsOf(std::string(kQuietBoard) +
                                      "piece knight 1 2 9\n"
                                      "piece rook 1 3 10\n"
                                      "piece pawn 1 4 11 4.9 1\n"  // 5.2 would pass 5
                                      "piece bishop 1 6 12\n"
                                      "piece rook 0 3 8\n"
                                      "give FreezeBoots_M 0\n"
                                      "give CpRook 0\n"
                                      "bar-press 1\n"
                                      "move world 3 10\n"
                                      "dump\n"
                                      "release world 3 10\n"
                                      "wait 1\n"
                                      "dump\n"
                                      "bar-press 1\n"
                                      "move world 3 8\n"
                                      "dump\n"
                                      "move world 5 8\n"
                                      "dump\n"
                                      "move screen 540 100\n"
                                      "dump\n"
                                      "release world 5 8\n"
                                      "frames 1\n"
                                      "dump\n");
  ASSERT_EQ(d.size(), 6u);
  const json& freeze = d[0].at("itemAim");
  ASSERT_TRUE(freeze.at("shown").get<bool>());
  EXPECT_EQ(freeze.at("kind").get<std::string>(), "FreezeBoots_M");
  EXPECT_EQ(freeze.at("centre"), json::parse("[3, 10]"));
  EXPECT_EQ(freeze.at("side").get<int>(), 5);
  EXPECT_EQ(CellsOf(freeze.at("marked")), (Cells{{2, 9}, {3, 10}}));
  Cells slowed;
  for (const auto& [cell, look] : LooksOf(d[1])) slowed.insert(cell);
  EXPECT_EQ(slowed, CellsOf(freeze.at("marked")));
  EXPECT_FALSE(d[1].at("itemAim").at("shown").get<bool>());

  const json& taken = d[2].at("itemAim");
  EXPECT_EQ(taken.at("kind").get<std::string>(), "CpRook");
  EXPECT_EQ(taken.at("side").get<int>(), 1);
  EXPECT_FALSE(taken.at("fits").get<bool>());  // the player's rook stands there
  EXPECT_TRUE(taken.at("marked").empty());
  EXPECT_TRUE(d[3].at("itemAim").at("fits").get<bool>());
  EXPECT_FALSE(d[4].at("itemAim").at("shown").get<bool>());  // over the bar
  EXPECT_FALSE(d[5].at("itemAim").at("shown").get<bool>());
}

// An enemy rook takes the player's knight: the cell's red flash and the
// knight's fading picture, no capture flash.
TEST(BoardLooksScript, APieceTakenFromThePlayerFlashesAsTaken) {
  const std::vector<json> d = DumpsOf(std::string(kQuietBoard) +
                                      "piece knight 0 3 6\n"
                                      "piece rook 1 3 12 0.4 1\n"
                                      "ai start\n"
                                      "wait 1\n"
                                      "dump\n");
  ASSERT_EQ(d.size(), 1u);
  std::vector<std::string> kinds;
  for (const json& f : d[0].at("feedback")) {
    kinds.push_back(f.at("kind").get<std::string>());
    EXPECT_EQ(f.at("world").at(1).get<double>(), 6 + d[0].at("yDisplacement").get<double>());
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"taken", "taken"}));
}

// The king steps up twice and a bishop takes it: the pieces' pictures stay
// under the summary, which names the bishop, over the board and then over
// the menu, which has no board to lift it over.
TEST(BoardLooksScript, ALostRunKeepsTheLastBoardUnderTheSummaryAndNamesWhatTookTheKing) {
  const std::vector<json> d = DumpsOf(std::string(kQuietBoard) +
                                      "piece rook 0 1 8\n"
                                      "piece knight 0 6 2\n"
                                      "piece pawn 1 1 9 1.5 1\n"
                                      "drag world 4 1 4 2\n"
                                      "wait 2.2\n"
                                      "drag world 4 2 4 3\n"
                                      "wait 2.2\n"
                                      "piece bishop 1 1 6 0.5 1\n"
                                      "ai start\n"
                                      "wait 1.3\n"
                                      "dump\n"
                                      "wait 1\n"
                                      "dump\n");
  ASSERT_EQ(d.size(), 2u);
  const json& over = d[0];
  ASSERT_EQ(over.at("scene").get<std::string>(), "Game");
  EXPECT_TRUE(over.at("pieces").empty());  // the rules' outcome stands: every piece went
  const json& last = over.at("lastBoard");
  ASSERT_TRUE(last.at("kept").get<bool>());
  std::set<std::string> sprites;
  for (const json& p : last.at("pictures")) sprites.insert(p.at("sprite").get<std::string>());
  EXPECT_TRUE(sprites.count("piece:classic:light:rook"));
  EXPECT_TRUE(sprites.count("piece:classic:light:knight"));
  EXPECT_TRUE(sprites.count("piece:classic:dark:bishop"));
  EXPECT_FALSE(sprites.count("piece:classic:light:king"));
  EXPECT_EQ(last.at("capturer").at("type").get<std::string>(), "bishop");
  EXPECT_EQ(last.at("capturer").at("world").at(0).get<double>(), 4);
  EXPECT_EQ(over.at("runSummary").at("takenBy").get<std::string>(), "bishop");
  EXPECT_EQ(test::UiElement(over, "RunSummaryCause").at("text").get<std::string>(), "Taken by a bishop");
  EXPECT_TRUE(test::UiElement(over, "RunSummaryCapturer").at("visible").get<bool>());
  EXPECT_EQ(test::UiElement(over, "RunSummaryCapturerPicture").at("sprite").get<std::string>(),
            "piece:classic:dark:bishop");

  const json& menu = d[1];
  ASSERT_EQ(menu.at("scene").get<std::string>(), "MainMenu");
  EXPECT_EQ(menu.at("runSummary").at("takenBy").get<std::string>(), "bishop");
  EXPECT_EQ(test::UiElement(menu, "RunSummaryCause").at("text").get<std::string>(), "Taken by a bishop");
  EXPECT_FALSE(test::UiElement(menu, "RunSummaryCapturer").at("visible").get<bool>());
}

}  // namespace
}  // namespace eg
