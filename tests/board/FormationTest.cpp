/*
 * Checks how the board turns a formation text into opposing pieces. The tests override the spawn
 * table with one band that holds a single formation, fill some cells with items, and ask the map
 * to generate pieces. In a formation a letter is a piece, an underscore leaves its cell free, and
 * a semicolon goes one row down and back to the start column. The outcome is read from the map's
 * own list as a table from cell to piece type.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "items/Collectable.h"
#include "support/KingAt.h"
#include "support/QuietBoard.h"
#include "support/SpawnText.h"
#include "support/TestGame.h"

namespace eg {
namespace {

using Placed = std::map<std::pair<int, int>, PieceType>;

constexpr PieceType P = PieceType::Pawn;
constexpr PieceType R = PieceType::Rook;
// The letter k in a formation gives a knight, not a king.
constexpr PieceType N = PieceType::Knight;

struct FormationCase {
  const char* name;
  std::string formation;
  Int2 start;                  // (-1, -1): the board chooses
  int repetitions;             // the band's piece count
  std::vector<Int2> occupied;  // cells holding an item beforehand
  Placed expected;
  // Whether the log must quote the formation, as it does when a strange character stops the call.
  bool logsContentError;
};

Placed EnemiesOf(Map& map) {
  Placed placed;
  for (auto& r : map.ChessPieces())
    if (r && r->GetTeam() == Team::Opponent) placed[{r->Pos().x, r->Pos().y}] = r->Type();
  return placed;
}

class Formations : public ::testing::TestWithParam<FormationCase> {};

TEST_P(Formations, LayOutFromTheTopLeftCornerWithinTheAllowedRowsAndColumns) {
  const FormationCase& c = GetParam();
  TestGame game;
  SpawnText::Band band;
  // Equal bounds fix the number of repetitions.
  band.minPieces = band.maxPieces = c.repetitions;
  band.pieces = {{1, c.formation, 1.5f, 2.5f, 0.5f, 0.9f}};
  band.items = {{1, int(CollectableType::None), 1}};
  game.engine().resources.Override("spawns", SpawnText::Write({band}));
  StartQuietBoard(game);
  Map& map = game.map();
  for (Int2 cell : c.occupied) game.PlaceItem(CollectableType::Gold, 1, cell.x, cell.y);
  // Marks the log's length, so that only lines written by the call below are searched.
  const size_t logMark = game.engine().log.Count();

  map.GenerateRandomChessPiece(0, Team::Opponent, c.start.x, c.start.y);

  // Comparing whole tables also catches a piece too many.
  EXPECT_EQ(EnemiesOf(map), c.expected);
  bool logged = false;
  for (const std::string& line : game.engine().log.Since(logMark))
    logged = logged || line.find("\"" + c.formation + "\"") != std::string::npos;
  EXPECT_EQ(logged, c.logsContentError);
  // One draw of speeds serves every piece of the call.
  const ChessPiece* first = nullptr;
  for (auto& r : map.ChessPieces()) {
    if (!r || r->GetTeam() != Team::Opponent) continue;
    if (!first) first = r.Get();
    EXPECT_EQ(r->MoveTime(), first->MoveTime());
    EXPECT_EQ(r->WaitTime(), first->WaitTime());
    EXPECT_EQ(r->Object().Position().y, float(r->Pos().y + map.YDisplacement()));
  }
}

// A cell is tested before its character is read. With "pxp" from (0, 19), the x meets the free
// cell (1, 19) and ends the call, so the last pawn is never placed. With an item on (1, 19) the x
// is passed over unread, and the last pawn lands on (2, 19).
INSTANTIATE_TEST_SUITE_P(
    Grammar, Formations,
    ::testing::Values(
        // Row 18, 17 kept; row 16 lost; the letter at column 8 dropped.
        FormationCase{"RowsBelowSeventeenAndColumnsPastSevenAreLost", "rkr;_p_;ppp", {6, 18}, 1,
                      {}, {{{6, 18}, R}, {{7, 18}, N}, {{7, 17}, P}}, false},
        FormationCase{"AStartOnRowSeventeenKeepsOnlyItsFirstRow", "pp;pp", {3, 17}, 1, {},
                      {{{3, 17}, P}, {{4, 17}, P}}, false},
        FormationCase{"AnOccupiedCellIsSkippedAndTheRowStillMovesOn", "pkp", {0, 19}, 1, {{1, 19}},
                      {{{0, 19}, P}, {{2, 19}, P}}, false},
        FormationCase{"AStrangeCharacterWherePiecesMayStandStopsTheCall", "pxp", {0, 19}, 1, {},
                      {{{0, 19}, P}}, true},
        FormationCase{"AStrangeCharacterOnAnOccupiedCellIsPassedOver", "pxp", {0, 19}, 1, {{1, 19}},
                      {{{0, 19}, P}, {{2, 19}, P}}, false},
        FormationCase{"AStrangeCharacterBelowRowSeventeenIsPassedOver", "p;x", {0, 17}, 1, {},
                      {{{0, 17}, P}}, false},
        // Each repetition starts at the first free cell of the top rows, found afresh.
        FormationCase{"RepetitionsStartAtTheNextFreeCell", "pp", {-1, -1}, 2, {{0, 20}},
                      {{{1, 20}, P}, {{2, 20}, P}, {{3, 20}, P}, {{4, 20}, P}}, false},
        // Row 20 holds seven items: the first free cell is (7, 20), where the
        // second letter falls off the board.
        FormationCase{"AFormationStartedNearTheEdgeIsNotWrapped", "pp;pp", {-1, -1}, 1,
                      {{0, 20}, {1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}, {6, 20}},
                      {{{7, 20}, P}, {{7, 19}, P}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The search for a free cell covers rows 17 to 20. Three repetitions of eight pawns need 24 cells
// but only 16 are free, so exactly two are laid out.
TEST(FormationRepetitions, NoFreeCellLeftStopsTheCallBeforeTheNextRepetition) {
  TestGame game;
  SpawnText::Band band;
  band.minPieces = band.maxPieces = 3;
  band.pieces = {{1, "pppppppp"}};
  band.items = {{1, int(CollectableType::None), 1}};
  game.engine().resources.Override("spawns", SpawnText::Write({band}));
  StartQuietBoard(game);
  Map& map = game.map();
  // Rows 17 and 18 already full: the first two repetitions fill rows 20 and
  // 19, and the third finds no free cell.
  for (int y = 17; y <= 18; ++y)
    for (int x = 0; x < 8; ++x) game.PlaceItem(CollectableType::Gold, 1, x, y);
  map.GenerateRandomChessPiece(0, Team::Opponent, -1, -1);
  EXPECT_EQ(EnemiesOf(map).size(), 16u);
  // (-1, -1) means that no cell is free; as a start passed to the generator, the same value lets
  // the board choose.
  EXPECT_EQ(map.GetEmptyPos(), (Int2{-1, -1}));
}

}  // namespace
}  // namespace eg
