/*
 * Plays drags on a quiet board through simulated presses, moves and releases in world coordinates,
 * and checks what the press shows and what the drop does. A press on a player's idle or waiting
 * piece shows the marker and tints the cells it may go to; the release hides both and turns the
 * drop point into a grid cell. An idle piece then sets out at once if the cell is in its list, a
 * waiting one queues the move for the end of its wait, and one that is already moving is left
 * alone. Tile tints, the marker's active flag and the log's "Queue move" lines are the signs the
 * tests read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "flow/DragAndDrop.h"
#include "engine/WorldSprite.h"
#include "support/QuietBoard.h"
#include "support/MapTestAccess.h"
#include "support/TestGame.h"

namespace eg {
namespace {

int TintedTiles(Map& map) {
  int n = 0;
  for (Tile* t : map.Tiles()) n += t->spriteRenderer->color == Tile::kShowTint;
  return n;
}

bool Tinted(Map& map, Int2 c) { return map.TileAt(c.x, c.y)->spriteRenderer->color == Tile::kShowTint; }

SceneObject& Marker(TestGame& game) {
  return *game.scene().FindFirst<DragAndDrop>(true)->moveDirection;
}

// The log is read without being emptied, so the count runs over the whole test and a second queued
// drop makes it 2.
long QueueLines(TestGame& game) {
  const auto& lines = game.engine().log.Lines();
  return std::count(lines.begin(), lines.end(), "Queue move");
}

TEST(DragAndDropTest, PressingOnAnEnemyOrAMovingPiecePicksNothingAndReleaseStillClearsHighlights) {
  TestGame game;
  StartQuietBoard(game);
  Map& map = game.map();
  ChessPiece& enemy = game.Place(PieceType::Rook, 1, 2, 8);
  ChessPiece& mover = game.Place(PieceType::Rook, 0, 0, 3);
  MoveTo(map, mover, {0, 7});
  ChessPiece& other = game.Place(PieceType::Knight, 0, 6, 3);
  // Tints cells without any press, so the release below has something to clear although no piece
  // is held.
  map.ShowPositions(other);  // left over from somewhere else
  const int before = TintedTiles(map);
  ASSERT_GT(before, 0);

  game.Press(2, 8);
  EXPECT_FALSE(Marker(game).ActiveFlag());
  EXPECT_EQ(TintedTiles(map), before);
  game.Release(2, 5);
  EXPECT_EQ(TintedTiles(map), 0);
  EXPECT_FALSE(enemy.IsMoving());

  // After 0.2 seconds the rook is between two cells, so the press has to aim at its present
  // position and not at a cell.
  game.Seconds(0.2);
  const Vec3 at = mover.Object().Position();
  game.Press(at.x, at.y);
  EXPECT_FALSE(Marker(game).ActiveFlag());
  EXPECT_EQ(TintedTiles(map), 0);
  game.Release(1, 7);
  // Pos is the target cell from the moment a move begins, so {0, 7} here means that the release at
  // column 1 did not redirect the rook.
  EXPECT_EQ(mover.Pos(), (Int2{0, 7}));
  EXPECT_FALSE(game.engine().log.Contains("Queue move"));

  game.Press(5.5f, 12.4f);  // an empty cell
  EXPECT_FALSE(Marker(game).ActiveFlag());
  game.Release(5, 13);
}

TEST(DragAndDropTest, APressedPieceShowsItsMovesAndTheMarkerFollowsUntilTheDrop) {
  TestGame game;
  StartQuietBoard(game);
  Map& map = game.map();
  ChessPiece& knight = game.Place(PieceType::Knight, 0, 2, 3);
  game.Press(2.2f, 3.1f);
  EXPECT_TRUE(Marker(game).ActiveFlag());
  EXPECT_EQ(TintedTiles(map), int(map.GeneratePositions(knight).size()));
  for (const Move& m : map.GeneratePositions(knight)) EXPECT_TRUE(Tinted(map, m.pos));
  game.MoveTo(3.3f, 4.6f);
  const Vec3 marker = Marker(game).Position();
  EXPECT_NEAR(marker.x, 3.3f, 1e-3f);
  EXPECT_NEAR(marker.y, 4.6f, 1e-3f);
  EXPECT_FLOAT_EQ(marker.z, -2);
  EXPECT_FALSE(knight.IsMoving());
  // The drop rounds to {3, 5}, one column and two rows from {2, 3} and so a knight's jump.
  game.Release(3.2f, 4.8f);
  EXPECT_FALSE(Marker(game).ActiveFlag());
  EXPECT_EQ(TintedTiles(map), 0);
  EXPECT_TRUE(knight.IsMoving());
  EXPECT_EQ(knight.Pos(), (Int2{3, 5}));
  EXPECT_FALSE(game.scene().FindFirst<DragAndDrop>(true)->cp.Exists());
}

TEST(DragAndDropTest, ADropOnACellOutsideTheListLeavesThePieceIdle) {
  // In turn: the knight's own cell, two cells straight ahead, a cell far off, and the king's cell.
  // None is a knight's jump from {2, 3}.
  const Vec3 drops[] = {{2, 3, 0}, {2, 5, 0}, {7, 7, 0}, {4, 1, 0}};
  for (const Vec3& drop : drops) {
    TestGame game;
    StartQuietBoard(game);
    ChessPiece& knight = game.Place(PieceType::Knight, 0, 2, 3);
    game.Drag(2, 3, drop.x, drop.y);
    EXPECT_FALSE(knight.IsMoving()) << drop.x << "," << drop.y;
    EXPECT_EQ(knight.Pos(), (Int2{2, 3}));
    EXPECT_FALSE(knight.GetLine().Exists());
    // A refused drop must not cost the piece a wait either, also not one that begins some frames
    // later.
    game.Seconds(1.2);
    EXPECT_FALSE(knight.IsWaiting()) << drop.x << "," << drop.y;
  }
}

TEST(DragAndDropTest, AWaitingPieceCanBePickedUpAndItsDropIsQueuedForTheEndOfTheWait) {
  TestGame game;
  StartQuietBoard(game);
  Map& map = game.map();
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 3);
  // The rook gets its wait the usual way, by finishing a move.
  game.Drag(0, 3, 0, 4);
  FramesUntil(game, [&] { return !rook.IsMoving(); });
  ASSERT_TRUE(rook.IsWaiting());
  game.Seconds(0.2);

  game.Press(0, 4);
  EXPECT_TRUE(Marker(game).ActiveFlag());
  EXPECT_TRUE(Tinted(map, {0, 5}));
  EXPECT_FALSE(Tinted(map, {0, 3 + 10}));
  game.Release(3, 4);
  EXPECT_EQ(QueueLines(game), 1);
  EXPECT_TRUE(rook.IsQueuedMove());
  EXPECT_TRUE(rook.IsWaiting());
  EXPECT_FALSE(rook.IsMoving());
  // No frame is run between the end of the wait and the next check, so the queued move has to
  // begin in the very frame in which the wait ends.
  FramesUntil(game, [&] { return !rook.IsWaiting(); });
  EXPECT_TRUE(rook.IsMoving());
  EXPECT_EQ(rook.Pos(), (Int2{3, 4}));
}

TEST(DragAndDropTest, AnIllegalDropOnAWaitingPieceIsLoggedAndDropsTheEarlierQueuedMove) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 3);
  rook.ShowWait();
  game.Drag(0, 3, 0, 6);
  EXPECT_TRUE(rook.IsQueuedMove());
  game.Drag(0, 3, 1, 5);  // no rook's move
  // The refused drop is logged too, so the line tells of a drop on a waiting piece and not of an
  // accepted move.
  EXPECT_EQ(QueueLines(game), 2);
  EXPECT_FALSE(rook.IsQueuedMove());
  EXPECT_FALSE(rook.GetLine().Exists());
  game.Seconds(1.2);
  EXPECT_FALSE(rook.IsMoving());
  EXPECT_EQ(rook.Pos(), (Int2{0, 3}));
}

TEST(DragAndDropTest, APieceThatStartedMovingWhileHeldIsLeftAlone) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 3, 1, 0.2f);
  rook.ShowWait();
  game.Drag(0, 3, 0, 6);  // queued
  game.Press(0, 3);
  // The queued move to {0, 6} begins while the rook is still held. The release on {3, 3} would
  // have been a rook's move from its old cell, yet it neither changes the target nor adds a log
  // line.
  FramesUntil(game, [&] { return rook.IsMoving(); });
  game.Release(3, 3);
  EXPECT_EQ(rook.Pos(), (Int2{0, 6}));
  EXPECT_EQ(QueueLines(game), 1);
  EXPECT_FALSE(Marker(game).ActiveFlag());
}

TEST(DragAndDropTest, TheDropCellRoundsHalvesToEven) {
  struct Case {
    Vec3 drop;
    Int2 cell;
  };
  // Rounding halves up would send 2.5 to 3 and 4.5 to 5; to even they give 2 and 4, while 3.5 and
  // 1.5 go up to 4 and 2. The last case, just beside the half, rounds the plain way. Each expected
  // cell lies on a line of the queen's and differs from her own, so a move always follows.
  const Case cases[] = {{{2.5f, 3, 0}, {2, 3}}, {{3.5f, 3, 0}, {4, 3}}, {{1.5f, 3, 0}, {2, 3}},
                        {{4.5f, 3, 0}, {4, 3}}, {{3, 5.5f, 0}, {3, 6}}, {{3, 4.5f, 0}, {3, 4}},
                        {{2.49f, 2.51f, 0}, {2, 3}}};
  for (const Case& c : cases) {
    TestGame game;
    StartQuietBoard(game);
    ChessPiece& queen = game.Place(PieceType::Queen, 0, 3, 3);
    game.Drag(3, 3, c.drop.x, c.drop.y);
    ASSERT_TRUE(queen.IsMoving()) << c.drop.x << "," << c.drop.y;
    EXPECT_EQ(queen.Pos(), c.cell) << c.drop.x << "," << c.drop.y;
  }
}

TEST(DragAndDropTest, OnAScrolledBoardTheDropTurnsWorldRowsIntoGridRows) {
  TestGame game;
  StartQuietBoard(game);
  Map& map = game.map();
  // Has to come before the rook is placed, since a piece's world row is worked out from it: grid
  // row 2 plus 5 gives world row 7.
  MapTestAccess::SetYDisplacement(map, 5);
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 2, 2);
  ASSERT_EQ(rook.Object().Position().y, 7);
  // World row 9.2 rounds to 9, and 9 less the 5 scrolled rows is grid row 4. On arrival the rook
  // stands on world row 9 again.
  game.Drag(2, 7, 2, 9.2f);
  ASSERT_TRUE(rook.IsMoving());
  EXPECT_EQ(rook.Pos(), (Int2{2, 4}));
  FramesUntil(game, [&] { return !rook.IsMoving(); });
  EXPECT_EQ(rook.Object().Position(), (Vec3{2, 9, -2}));
}

TEST(DragAndDropTest, TheKingIsDraggedLikeAnyPlayersPiece) {
  TestGame game;
  StartQuietBoard(game);
  King& king = game.king();
  int announced = 0;
  king.OnStartMove.Add([&] { ++announced; });
  game.Drag(4, 1, 5, 2);
  EXPECT_TRUE(king.IsMoving());
  EXPECT_EQ(king.Pos(), (Int2{5, 2}));
  EXPECT_EQ(announced, 1);
}

TEST(DragAndDropTest, AHeldPieceThatDiesHidesTheMarkerAtTheRelease) {
  TestGame game;
  StartQuietBoard(game);
  Map& map = game.map();
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 3);
  game.Press(0, 3);
  ASSERT_TRUE(Marker(game).ActiveFlag());
  // Takes the rook off the map's list before it dies. This works only because the rook was the
  // last piece placed; a piece placed after it would be removed in its stead.
  MapTestAccess::ChessPieces(map).pop_back();
  rook.Die(false);
  // The frame lets the death take effect while the press is still held. The rook's reference is
  // not used after this.
  game.Frames(1);
  game.Release(0, 5);
  EXPECT_FALSE(Marker(game).ActiveFlag());
  EXPECT_EQ(TintedTiles(map), 0);
}

}  // namespace
}  // namespace eg
