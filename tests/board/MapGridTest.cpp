#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "items/Collectable.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "support/MapTestAccess.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// A started game with nothing on the board but the king, at its start cell.
class EmptyBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    game.StartGame();
    game.ClearPieces();
    game.ClearItems();
  }
  Map& map() { return game.map(); }
  // Items stand still and nobody moves them, so they make cheap blockers.
  void Block(int x, int y) { game.PlaceItem(CollectableType::Gold, 1, x, y); }
  void BlockRows(int fromRow, int toRow, int columns = 8) {
    for (int y = fromRow; y <= toRow; ++y)
      for (int x = 0; x < columns; ++x) Block(x, y);
  }
  TestGame game;
};

TEST_F(EmptyBoard, GridAndWorldCellsDifferByTheScrolledRows) {
  MapTestAccess::SetYDisplacement(map(), 12);
  EXPECT_EQ(map().GridToPos({3, 5}), (Int3{3, 17, -2}));
  EXPECT_EQ(map().PosToGrid({3, 17, 0}), (Int2{3, 5}));
  EXPECT_EQ(map().PosToGrid({3, 17, -7}), (Int2{3, 5}));  // depth plays no part
  // Rows off the window (above the top, below the bottom) convert the same way.
  for (Int2 cell : {Int2{0, 0}, Int2{7, 20}, Int2{2, 23}, Int2{5, -3}}) {
    const Int3 world = map().GridToPos(cell);
    EXPECT_EQ(world.y, cell.y + 12);
    EXPECT_EQ(map().PosToGrid(world), cell);
  }
  MapTestAccess::SetYDisplacement(map(), -4);
  EXPECT_EQ(map().GridToPos({1, 6}), (Int3{1, 2, -2}));
}

TEST_F(EmptyBoard, ACellIsTakenByAPieceOfEitherSideOrByAnItem) {
  game.Place(PieceType::Rook, 0, 2, 3);
  game.Place(PieceType::Knight, 1, 6, 12);
  game.PlaceItem(CollectableType::CpPawn, 1, 5, 7);
  struct Case {
    int x, y;
    bool empty;
  };
  const Case cases[] = {{2, 3, false}, {6, 12, false}, {5, 7, false},
                        {4, 1, false},  // the king
                        {3, 2, true},  {5, 8, true},   {7, 20, true}};
  for (const Case& c : cases)
    EXPECT_EQ(map().IsPosEmpty(c.x, c.y), c.empty) << c.x << "," << c.y;
}

TEST_F(EmptyBoard, AnEmptyCellIsSoughtRowByRowFromTheTopLeft) {
  EXPECT_EQ(map().GetEmptyPos(), (Int2{0, 20}));
  Block(0, 20);
  Block(1, 20);
  game.Place(PieceType::Pawn, 1, 2, 20);
  EXPECT_EQ(map().GetEmptyPos(), (Int2{3, 20}));
  BlockRows(20, 20);
  EXPECT_EQ(map().GetEmptyPos(), (Int2{0, 19}));
  BlockRows(17, 19, 7);
  EXPECT_EQ(map().GetEmptyPos(), (Int2{7, 19}));
}

TEST_F(EmptyBoard, OnlyTheTopFourRowsAreSearchedForAnEmptyCell) {
  BlockRows(17, 20);
  EXPECT_TRUE(map().IsPosEmpty(0, 16));
  EXPECT_EQ(map().GetEmptyPos(), (Int2{-1, -1}));
}

TEST_F(EmptyBoard, ARandomEmptyCellIsNeverInTheLastColumnOrTheTopRow) {
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 3000; ++i) {
    const Int2 c = map().GetRandomEmptyPos();
    ASSERT_GE(c.x, 0);
    ASSERT_LE(c.x, 6);
    ASSERT_GE(c.y, 17);
    ASSERT_LE(c.y, 19);
    seen.insert({c.x, c.y});
  }
  EXPECT_EQ(seen.size(), 21u);  // every cell of columns 0-6, rows 17-19 can come up
}

TEST_F(EmptyBoard, ARandomEmptyCellSkipsTakenCells) {
  for (int y = 17; y <= 19; ++y)
    for (int x = 0; x < 7; ++x)
      if (Int2{x, y} != Int2{4, 18}) Block(x, y);
  game.Place(PieceType::Bishop, 1, 3, 17);  // a piece and an item on one cell
  int found = 0;
  for (int i = 0; i < 200; ++i) {
    const Int2 c = map().GetRandomEmptyPos();
    if (c == Int2{-1, -1}) continue;  // 26 unlucky draws
    EXPECT_EQ(c, (Int2{4, 18}));
    ++found;
  }
  EXPECT_GT(found, 100);
}

TEST_F(EmptyBoard, AFullSearchAreaGivesNoCellAfterTwentySixDraws) {
  BlockRows(17, 19, 7);
  Random& random = game.engine().random;
  Random replay = random;
  EXPECT_EQ(map().GetRandomEmptyPos(), (Int2{-1, -1}));
  // The search drew exactly 26 cells, a column and a row each.
  for (int i = 0; i < 26; ++i) {
    replay.Between(0, 6);
    replay.Between(17, 19);
  }
  EXPECT_EQ(replay.NextU32(), random.NextU32());
  // The free last column and top row do not help.
  EXPECT_TRUE(map().IsPosEmpty(7, 18));
  EXPECT_TRUE(map().IsPosEmpty(0, 20));
}

TEST_F(EmptyBoard, TheBoardHoldsOneNamedWalkableTileForEachCell) {
  ASSERT_EQ(map().Tiles().size(), 168u);
  std::set<std::string> names;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 8; ++x) {
      const Tile* t = map().TileAt(x, y);
      ASSERT_NE(t, nullptr);
      const std::string name = "[" + std::to_string(x) + ":" + std::to_string(y) + "]";
      EXPECT_EQ(t->Object().Name(), name);
      EXPECT_EQ(t->Pos(), (Int2{x, y}));
      EXPECT_TRUE(t->IsWalkable());
      // Drawn centred on its cell, where pieces and items of that cell stand.
      EXPECT_EQ(t->Object().Position(), (Vec3{float(x), float(y), 0}));
      names.insert(name);
    }
  EXPECT_EQ(names.size(), 168u);
  EXPECT_EQ(map().TileAt(8, 0), nullptr);
  EXPECT_EQ(map().TileAt(0, 21), nullptr);
  EXPECT_EQ(map().TileAt(-1, 3), nullptr);
}

TEST_F(EmptyBoard, ScrolledTilesMoveToTheTopAndKeepTheirFirstNames) {
  game.king().SetPos({4, 10});  // out of reach of the bottom edge
  for (int i = 0; i < 3; ++i) map().MoveUp();
  for (int x = 0; x < 8; ++x) {
    const Tile* top = map().TileAt(x, 20);
    EXPECT_EQ(top->Pos(), (Int2{x, 23}));
    EXPECT_EQ(top->Object().Name(), "[" + std::to_string(x) + ":2]");
    EXPECT_EQ(top->Object().Position(), (Vec3{float(x), 23, 0}));
    const Tile* bottom = map().TileAt(x, 0);
    EXPECT_EQ(bottom->Pos(), (Int2{x, 3}));
    EXPECT_EQ(bottom->Object().Name(), "[" + std::to_string(x) + ":3]");
  }
  EXPECT_EQ(map().Tiles().size(), 168u);
}

}  // namespace
}  // namespace eg
