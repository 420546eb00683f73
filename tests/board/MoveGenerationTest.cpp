/*
 * Checks the list of moves the board generates for a piece: which cells are in it, what each is
 * worth, and in what order they come. Most rules sit in one table, where a row sets up a position
 * on a cleared board and gives the exact list expected. Smaller tests cover what the table has no
 * column for: unwalkable tiles, pieces still in motion, the joined list for the player's side and
 * the tile highlights. Lists are compared as vectors, so a change of generation order fails here
 * even if the same cells come out.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "engine/WorldSprite.h"
#include "support/QuietBoard.h"
#include "support/MapTestAccess.h"
#include "support/TestGame.h"

namespace eg {

// Lets googletest print a move as (x,y)=value when a list differs. It has to sit in eg itself,
// since argument-dependent lookup for Move does not see into the unnamed namespace below.
std::ostream& operator<<(std::ostream& out, const Move& m) {
  return out << "(" << m.pos.x << "," << m.pos.y << ")=" << m.value;
}

namespace {

// Team 0 is the player, whose pawns walk up the rows; team 1 is the enemy, whose pawns walk down.
struct Piece {
  PieceType type;
  int team;
  Int2 cell;
};

// One row of the table. The order of others matters when two pieces share a cell: with a pawn and
// then a queen on (1,0) the capture is worth 90, the queen's value, because the later one sets it.
struct GenCase {
  const char* what;
  Piece mover;
  std::vector<Piece> others;  // placed after the mover, in this order
  std::vector<Int2> items;
  std::vector<Move> expected;
};

// A board with only the listed pieces: the king stays in the scene but
// off the board's list.
void EmptyBoard(TestGame& game) {
  // Starting the game fills the board's list, so the clearing has to come after it and before the
  // first piece is put down.
  StartQuietBoard(game);
  MapTestAccess::ChessPieces(game.map()).clear();
}

ChessPiece& Put(TestGame& game, const Piece& p) {
  return game.Place(p.type, p.team, p.cell.x, p.cell.y);
}

// Short names keep a table row readable. N is the knight because K is taken by the king.
constexpr PieceType P = PieceType::Pawn, R = PieceType::Rook, N = PieceType::Knight,
                    B = PieceType::Bishop, Q = PieceType::Queen, K = PieceType::King,
                    E = PieceType::Elephant, A = PieceType::Amazon;

// Moves onto cells without an enemy, which are worth 0. Captures carry the taken piece's value and
// are written out in the table.
std::vector<Move> Cells(std::initializer_list<Int2> cells) {
  std::vector<Move> out;
  for (Int2 c : cells) out.push_back({c, 0});
  return out;
}

// Appends b to its own copy of a, so the order of the arguments is the order expected from the
// generator.
std::vector<Move> Join(std::vector<Move> a, const std::vector<Move>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MoveGeneration, ListsEveryCellInTheFixedOrderWithTheCellRules) {
  // Diagonal rays come first, in the order up-right, down-right, up-left, down-left, then the
  // straight ones as up, left, right, down. The king on (4,0) shows it: (5,1) and (3,1), then
  // (4,1), (3,0) and (5,0), with the cells below row 0 dropped. A ray that meets an enemy or an
  // item includes that cell and stops, while a friend's cell is left out.
  const std::vector<GenCase> cases = {
      {"a lone rook in the corner reaches 8 cells up, not the board's height",
       {R, 0, {0, 0}},
       {},
       {},
       Cells({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {1, 0}, {2, 0},
              {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}})},
      {"a queen: bishop rays first, a capture ends its ray, a friend blocks",
       {Q, 0, {3, 3}},
       {{N, 1, {5, 5}}, {P, 0, {3, 4}}},
       {},
       Join(Join({{{4, 4}, 0}, {{5, 5}, 30}},
                 Cells({{4, 2}, {5, 1}, {6, 0}, {2, 4}, {1, 5}, {0, 6}, {2, 2}, {1, 1}, {0, 0}})),
            Cells({{2, 3}, {1, 3}, {0, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {3, 2}, {3, 1},
                   {3, 0}}))},
      {"a player's pawn: a diagonal capture; the straight step is blocked, an empty "
       "diagonal is not a move",
       {P, 0, {2, 5}},
       {{N, 1, {3, 6}}, {P, 1, {2, 6}}},
       {},
       {{{3, 6}, 30}}},
      {"an enemy pawn walks down: right diagonal, left diagonal, then straight",
       {P, 1, {2, 5}},
       {{R, 0, {3, 4}}},
       {{1, 4}},
       {{{3, 4}, 50}, {{1, 4}, 0}, {{2, 4}, 0}}},
      {"a pawn's diagonal onto a friend gives nothing, the straight step enters an item",
       {P, 0, {2, 5}},
       {{R, 0, {3, 6}}, {R, 0, {1, 6}}},
       {{2, 6}},
       {{{2, 6}, 0}}},
      {"a pawn's straight step is blocked by an enemy too",
       {P, 1, {4, 10}},
       {{Q, 0, {4, 9}}},
       {},
       {}},
      {"a player's pawn on the top row has no moves", {P, 0, {3, 20}}, {}, {}, {}},
      {"an enemy rook above the window has no moves", {R, 1, {3, 22}}, {}, {}, {}},
      {"an enemy knight above the window still jumps into it",
       {N, 1, {3, 22}},
       {},
       {},
       Cells({{2, 20}, {4, 20}})},
      {"an item ends a ray on its own cell",
       {R, 0, {0, 0}},
       {},
       {{0, 2}},
       Cells({{0, 1}, {0, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}})},
      {"an enemy on an item is a capture and ends the ray",
       {R, 0, {0, 0}},
       {{B, 1, {0, 3}}},
       {{0, 3}},
       Join(Join(Cells({{0, 1}, {0, 2}}), {{{0, 3}, 30}}),
            Cells({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}))},
      {"a cell held by a friend and an enemy is not listed and ends the ray",
       {R, 0, {0, 0}},
       {{B, 1, {0, 3}}, {P, 0, {0, 3}}},
       {},
       Cells({{0, 1}, {0, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}})},
      {"two enemies on one cell: the last one listed sets the value",
       {R, 0, {0, 0}},
       {{P, 1, {1, 0}}, {Q, 1, {1, 0}}, {P, 0, {0, 1}}},
       {},
       {{{1, 0}, 90}}},
      {"a knight jumps over what stands between and follows the cell rules",
       {N, 0, {3, 3}},
       {{P, 0, {3, 4}}, {P, 0, {3, 5}}, {P, 0, {2, 5}}, {R, 1, {4, 5}}},
       {{1, 4}},
       {{{4, 5}, 50}, {{2, 1}, 0}, {{4, 1}, 0}, {{1, 4}, 0}, {{1, 2}, 0}, {{5, 4}, 0},
        {{5, 2}, 0}}},
      {"a bishop in the top corner",
       {B, 1, {7, 20}},
       {},
       {},
       Cells({{6, 19}, {5, 18}, {4, 17}, {3, 16}, {2, 15}, {1, 14}, {0, 13}})},
      {"a king steps one cell: bishop directions, then rook directions",
       {K, 0, {4, 0}},
       {},
       {},
       Cells({{5, 1}, {3, 1}, {4, 1}, {3, 0}, {5, 0}})},
      {"an elephant leaps two cells diagonally over a friend, captures, enters an item, "
       "and a friend on its landing cell blocks that leap",
       {E, 0, {3, 3}},
       {{P, 0, {4, 4}}, {R, 1, {5, 5}}, {P, 0, {1, 5}}},
       {{5, 1}},
       {{{5, 5}, 50}, {{5, 1}, 0}, {{1, 1}, 0}}},
      {"an elephant by the edge keeps only the leaps that land on the board",
       {E, 1, {0, 1}},
       {},
       {},
       Cells({{2, 3}})},
      {"a boxed-in amazon still has its knight's jumps",
       {A, 0, {0, 0}},
       {{P, 0, {1, 1}}, {P, 0, {0, 1}}, {P, 0, {1, 0}}, {N, 1, {2, 1}}},
       {},
       {{{1, 2}, 0}, {{2, 1}, 30}}},
      {"an amazon moves as a queen first, then as a knight",
       {A, 1, {7, 20}},
       {{P, 1, {6, 20}}, {P, 1, {7, 19}}, {B, 0, {4, 17}}},
       {},
       Join(Join(Cells({{6, 19}, {5, 18}}), {{{4, 17}, 30}}), Cells({{6, 18}, {5, 19}}))},
      {"an amazon and an elephant are worth 120 and 30 to the side that takes them",
       {R, 0, {0, 0}},
       {{A, 1, {0, 2}}, {E, 1, {2, 0}}},
       {},
       {{{0, 1}, 0}, {{0, 2}, 120}, {{1, 0}, 0}, {{2, 0}, 30}}},
  };
  // A fresh game for each row keeps pieces and items of one position out of the next.
  for (const GenCase& c : cases) {
    TestGame game;
    EmptyBoard(game);
    ChessPiece& mover = Put(game, c.mover);
    for (const Piece& p : c.others) Put(game, p);
    for (Int2 item : c.items) game.PlaceItem(CollectableType::Gold, 5, item.x, item.y);
    // The mover and the others must be the whole list. A king left on it could block rays and
    // spoil the expected cells.
    ASSERT_EQ(game.map().ChessPieces().size(), c.others.size() + 1) << c.what;
    EXPECT_EQ(game.map().GeneratePositions(mover), c.expected) << c.what;
  }
}

// Unlike an item, which a ray still enters, an unwalkable tile is left out along with what lies
// behind it: with (0,3) closed the upward ray ends at (0,2).
TEST(MoveGeneration, AnUnwalkableTileEndsARayBeforeIt) {
  TestGame game;
  EmptyBoard(game);
  ChessPiece& rook = game.Place(R, 0, 0, 0);
  game.map().TileAt(0, 3)->SetIsWalkable(false);
  game.map().TileAt(2, 0)->SetIsWalkable(false);
  EXPECT_EQ(game.map().GeneratePositions(rook), Cells({{0, 1}, {0, 2}, {1, 0}}));
}

TEST(MoveGeneration, AMovingPieceHoldsTheCellItHeadsForAndFreesTheOneItLeft) {
  TestGame game;
  EmptyBoard(game);
  ChessPiece& rook = game.Place(R, 0, 0, 0);
  ChessPiece& enemy = game.Place(N, 1, 1, 2);
  MoveTo(game.map(), enemy, {0, 4});
  // The board silently refuses an illegal move, so this makes sure the knight really set off
  // before the list is read.
  ASSERT_TRUE(enemy.IsMoving());
  // The knight has not arrived yet, but the upward ray already treats (0,4) as its cell: three
  // free cells, then a capture worth 30.
  EXPECT_EQ(game.map().GeneratePositions(rook),
            Join(Join(Cells({{0, 1}, {0, 2}, {0, 3}}), {{{0, 4}, 30}}),
                 Cells({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}})));
}

TEST(MoveGeneration, ThePlayersMovesAreEachPlayerPiecesListInBoardOrder) {
  {
    TestGame game;
    EmptyBoard(game);
    game.Place(R, 1, 0, 0);
    game.Place(Q, 1, 5, 5);
    EXPECT_TRUE(game.map().GeneratePlayerMoves().empty());
  }
  {
    TestGame game;
    // The quiet board keeps the king on its list, so his steps count as player moves here. The
    // enemy rook adds none.
    StartQuietBoard(game);
    King& king = game.king();
    king.StandOn({4, 0});
    game.Place(R, 1, 0, 10);
    EXPECT_EQ(game.map().GeneratePlayerMoves(), Cells({{5, 1}, {3, 1}, {4, 1}, {3, 0}, {5, 0}}));
  }
  {
    // A cell that two pieces reach is listed once for each; enemies add nothing.
    TestGame game;
    EmptyBoard(game);
    ChessPiece& a = game.Place(N, 0, 1, 0);
    game.Place(P, 1, 6, 6);
    ChessPiece& b = game.Place(N, 0, 3, 0);
    EXPECT_EQ(game.map().GeneratePlayerMoves(),
              Join(game.map().GeneratePositions(a), game.map().GeneratePositions(b)));
    // The knights on (1,0) and (3,0) both reach (2,2), so that cell must turn up two times.
    int twice = 0;
    for (const Move& m : game.map().GeneratePlayerMoves()) twice += m.pos == Int2{2, 2};
    EXPECT_EQ(twice, 2);
  }
}

// ---- Highlights ----

// The cells drawn in the light blue a player sees where the piece can go.
std::vector<Int2> TintedCells(Map& map) {
  // Scans row by row from the bottom left, so the result is in board order and not in the order
  // the moves were generated.
  std::vector<Int2> out;
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x)
      if (map.TileAt(x, y)->spriteRenderer->color == Rgba{0.46f, 0.625f, 0.925f, 1})
        out.push_back({x, y});
  return out;
}

TEST(MoveHighlights, ShowPositionsTintsExactlyThePiecesCellsAndUnshowClearsEveryTile) {
  TestGame game;
  EmptyBoard(game);
  Map& map = game.map();
  ChessPiece& knight = game.Place(N, 0, 1, 0);
  ChessPiece& enemy = game.Place(R, 1, 2, 2);
  map.ShowPositions(knight);
  EXPECT_EQ(TintedCells(map), (std::vector<Int2>{{3, 1}, {0, 2}, {2, 2}}));
  // A second piece adds to the highlight; only UnshowPositions clears.
  map.ShowPositions(enemy);
  // The rook on (2,2) shares just (0,2) with the knight's three cells, hence the minus one: 3 + 17
  // - 1 = 19 tinted tiles.
  EXPECT_EQ(TintedCells(map).size(), 3u + map.GeneratePositions(enemy).size() - 1);
  map.UnshowPositions();
  EXPECT_TRUE(TintedCells(map).empty());
  // No tile in the highlight colour does not yet mean the tiles are back to normal, so their
  // colour is compared with plain white too.
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x)
      EXPECT_EQ(map.TileAt(x, y)->spriteRenderer->color, Rgba::White());
}

}  // namespace
}  // namespace eg
