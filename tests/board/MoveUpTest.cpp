/*
 * Checks what one upward scroll of the board does to whatever stands on it. MoveUp lowers the row
 * of what stays by one, so pieces and items on row 0 drop out, an enemy pawn brought to row 0 is
 * removed as well, and a king lost this way ends the run. The tests put the king on a row that
 * suits them before scrolling, then compare lists, rows and objects. The last one scrolls far
 * enough to show that tiles are reused and not created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ai/EnemyAi.h"
#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "scenes/GameScenes.h"
#include "support/KingAt.h"
#include "support/QuietBoard.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// The row is the one before the scroll; a piece that survives ends up one lower.
struct ScrollCase {
  const char* name;
  PieceType type;
  int team;
  int row;
  bool removed;
};

bool Listed(const std::vector<Ref<ChessPiece>>& list, const ChessPiece* p) {
  return std::any_of(list.begin(), list.end(), [p](const auto& r) { return r.Raw() == p; });
}

class ScrollRemoval : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollRemoval, PiecesLeavingTheWindowAndEnemyPawnsReachingTheEndAreRemoved) {
  const ScrollCase& c = GetParam();
  TestGame game;
  StartQuietBoard(game);
  // Row 10 keeps the king clear of the bottom edge, so the scroll cannot end the run in the middle
  // of the test.
  PutKing(game, 4, 10);
  Map& map = game.map();
  ChessPiece& piece = game.Place(c.type, c.team, 2, c.row);
  Ref<ChessPiece> ref(&piece);
  const size_t aiBefore = game.ai().chessPieces.size();

  map.MoveUp();

  EXPECT_EQ(Listed(map.ChessPieces(), &piece), !c.removed);
  // Read before the next frame runs, because a removed piece's object is gone after it.
  EXPECT_EQ(piece.IsDead(), c.removed);
  if (c.team == 1) {
    EXPECT_EQ(game.ai().chessPieces.size(), aiBefore - (c.removed ? 1 : 0));
  }
  EXPECT_EQ(game.manager().WhitePoints(), 0) << "a scroll is no fight";
  game.Frames(1);
  EXPECT_EQ(bool(ref), !c.removed);
  if (!c.removed) {
    EXPECT_EQ(piece.Pos(), (Int2{2, c.row - 1}));
  }
}

// The names become part of the test names, where googletest accepts just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScrollRemoval,
    ::testing::Values(ScrollCase{"PlayersPieceOnRowZero", PieceType::Rook, 0, 0, true},
                      ScrollCase{"PlayersPawnOnRowOne", PieceType::Pawn, 0, 1, false},
                      ScrollCase{"EnemyPawnOnRowOne", PieceType::Pawn, 1, 1, true},
                      ScrollCase{"EnemyPawnOnRowTwo", PieceType::Pawn, 1, 2, false},
                      ScrollCase{"EnemyRookOnRowZero", PieceType::Rook, 1, 0, true},
                      ScrollCase{"EnemyRookOnRowOne", PieceType::Rook, 1, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollItems, AnItemOnRowZeroIsRemovedAndOneOnRowOneStays) {
  TestGame game;
  StartQuietBoard(game);
  Map& map = game.map();
  Collectable& low = game.PlaceItem(CollectableType::Gold, 1, 1, 0);
  Collectable& next = game.PlaceItem(CollectableType::Gold, 1, 2, 1);
  Ref<Collectable> lowRef(&low);
  map.MoveUp();
  ASSERT_EQ(map.Collectables().size(), 1u);
  EXPECT_EQ(map.Collectables()[0].Raw(), &next);
  EXPECT_EQ(next.Pos(), (Int2{2, 0}));
  game.Frames(1);
  EXPECT_FALSE(lowRef);
}

TEST(ScrollKing, AKingOnRowZeroEndsTheRun) {
  TestGame game;
  StartQuietBoard(game);
  PutKing(game, 4, 0);
  // Counted after the start, so the loads that set up the game are left out and the menu is the
  // one extra.
  const int loads = game.engine().SceneLoadCount();
  King& king = game.king();
  game.map().MoveUp();
  EXPECT_TRUE(king.IsDead());
  game.SeeRunSummaryOverBoard();
  EXPECT_EQ(game.engine().SceneLoadCount(), loads + 1);
  EXPECT_EQ(game.engine().ActiveScene()->Name(), GameScenes::kMenu);
}

TEST(ScrollTiles, TilesAreRecycledForEverHoweverFarTheBoardScrolls) {
  TestGame game;
  StartQuietBoard(game);
  PutKing(game, 4, 20);
  Map& map = game.map();
  // Remembers the tile objects themselves, 8 columns by 21 rows, to compare with the set after
  // scrolling.
  const std::set<Tile*> before(map.Tiles().begin(), map.Tiles().end());
  ASSERT_EQ(before.size(), 168u);
  for (int i = 0; i < 60; ++i) {
    // From row 20, 19 scrolls bring the king down to row 1, and then he is put back. Two more
    // without that would drop him off the board and end the run.
    if (i % 19 == 0) PutKing(game, 4, 20);  // keep it on the board
    map.MoveUp();
  }
  EXPECT_EQ(map.YDisplacement(), 60);
  EXPECT_EQ(std::set<Tile*>(map.Tiles().begin(), map.Tiles().end()), before);
  // Searches the scene as well, since a tile created but missing from the board's list would not
  // show up above.
  EXPECT_EQ(game.scene().FindAll<Tile>(true).size(), 168u);
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      const Tile* t = map.TileAt(x, y);
      ASSERT_EQ(t->Pos(), (Int2{x, y + 60})) << x << "," << y;
      ASSERT_EQ(t->Object().Position(), (Vec3{float(x), float(y + 60), 0})) << x << "," << y;
    }
}

}  // namespace
}  // namespace eg
