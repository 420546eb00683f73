/*
 * Breaks a small live board in known ways and checks that the map's own consistency check names
 * each fault, then that ordinary play leaves nothing to name. Each test starts from the same
 * fixture, whose raw pointers lead to the pieces to damage. The faults are checked before another
 * frame runs, because a frame may clear them away. The last test shows that a frame on a broken
 * board dies where asserts are on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "items/Collectable.h"
#include "support/KingAt.h"
#include "support/MapTestAccess.h"
#include "support/QuietBoard.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// A quiet board with a rook of each side and an item, as play leaves it.
struct SmallBoard {
  SmallBoard() {
    StartQuietBoard(game);
    rook = &game.Place(PieceType::Rook, 0, 1, 3);
    enemy = &game.Place(PieceType::Rook, 1, 6, 12);
    item = &game.PlaceItem(CollectableType::Gold, 5, 3, 7);
    game.Frames(1);
  }
  TestGame game;
  ChessPiece* rook = nullptr;
  ChessPiece* enemy = nullptr;
  Collectable* item = nullptr;
};

TEST(BoardConsistency, EveryBrokenRuleIsNamed) {
  struct Case {
    const char* what;
    std::function<void(SmallBoard&)> breakIt;
    std::string fault;
  };
  const Case cases[] = {
      {"nothing broken", [](SmallBoard&) {}, ""},
      {"a piece listed twice",
       [](SmallBoard& b) { MapTestAccess::ChessPieces(b.game.map()).emplace_back(b.enemy); },
       "a piece is listed twice"},
      {"an item listed twice",
       [](SmallBoard& b) { MapTestAccess::Collectables(b.game.map()).emplace_back(b.item); },
       "an item is listed twice"},
      {"a piece dead but listed, before its object goes",
       [](SmallBoard& b) { b.rook->Die(false); }, "a listed piece has died but is still there"},
  };
  for (const Case& c : cases) {
    // A new board for each case, since a break would otherwise carry over into the next one.
    SmallBoard board;
    c.breakIt(board);
    EXPECT_EQ(board.game.map().ConsistencyFault(), c.fault) << c.what;
  }
}

TEST(BoardConsistency, PlayThatUnlistsOrScrollsAndDeathsOutsideTheBoardKeepItWhole) {
  SmallBoard board;
  Map& map = board.game.map();
  PutKing(board.game, 4, 10);  // above the rows the scrolls take
  MoveTo(map, *board.rook, {6, 3});
  FramesUntil(board.game, [&] { return !board.rook->IsMoving(); });
  for (int i = 0; i < 5; ++i) map.MoveUp();  // the rook goes off the bottom
  board.game.Frames(1);
  // The king and the enemy rook are left; board.rook must not be used after this.
  ASSERT_EQ(map.ChessPieces().size(), 2u);
  EXPECT_EQ(map.ConsistencyFault(), "");
  // A piece that dies without the board's say stays listed with a dead handle.
  board.enemy->Die(false);
  // The frame makes the difference: the same death checked before it is a fault in the table
  // above.
  board.game.Frames(1);
  EXPECT_EQ(map.ConsistencyFault(), "");
}

TEST(BoardConsistencyDeathTest, AFrameOnABrokenBoardStopsABuildWithAsserts) {
#ifdef NDEBUG
  GTEST_SKIP() << "asserts are off in this build";
#endif
  // This style runs the test binary afresh for the child instead of only forking, which matters
  // when threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        SmallBoard board;
        MapTestAccess::ChessPieces(board.game.map()).emplace_back(board.enemy);
        board.game.Frames(1);
      },
      "");
}

}  // namespace
}  // namespace eg
