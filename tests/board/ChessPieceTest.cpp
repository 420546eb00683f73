/*
 * Follows a chess piece through its life on a quiet board: a move, the wait after it, a queued
 * next move, a short protection on arrival, and death. A move claims its target cell at once while
 * the object travels there over time. The arrival starts the wait and the protection and only then
 * tells the listeners, and a move queued during the wait is judged again when the countdown ends.
 * The tests step frames by hand, so many expectations are frame counts. Played clips pile up until
 * they are taken, so tests that count sounds take the earlier ones first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Line.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "engine/WorldLine.h"
#include "engine/WorldSprite.h"
#include "engine/WorldText.h"
#include "scenes/GameScenes.h"
#include "support/QuietBoard.h"
#include "support/MapTestAccess.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// A step of 1 ms, for tests that need finer timing than a frame of 1/60 s.
constexpr double kMs = 0.001;

// Lines on show; a piece keeps its last one hidden for its next move.
size_t LineCount(TestGame& game) { return game.scene().FindAll<Line>().size(); }
// Passing true also finds inactive lines, so this counts the hidden one a piece keeps.
size_t KeptLines(TestGame& game) { return game.scene().FindAll<Line>(true).size(); }

// Taking the clips empties the record, so a second call gives only what was played since.
std::vector<std::string> SoundNames(TestGame& game) {
  std::vector<std::string> names;
  for (const PlayedClip& c : game.sounds().TakePlayed()) names.push_back(c.name);
  return names;
}

// ---- Move: duration, tweens, line, sound ----

struct DurationCase {
  const char* what;
  PieceType type;
  Int2 from;
  Int2 to;
  float moveTime;
  double seconds;
};

// The distance includes the lift of one unit in z. One cell straight is sqrt(1 + 1) = 1.4142, and
// ln(2.4142) = 0.8814 s; seven cells are sqrt(49 + 1) = 7.0711, and ln(8.0711) = 2.0883 s.
// MoveTime multiplies the result, so 2 turns 0.8814 into 1.7628.
TEST(ChessPieceMove, TheTravelLastsLnOfTheLiftedDistancePlusOneTimesMoveTime) {
  const DurationCase cases[] = {
      {"one cell", PieceType::Queen, {3, 3}, {3, 4}, 1, 0.8814},
      {"diagonal step", PieceType::Queen, {3, 3}, {4, 4}, 1, 1.0051},
      {"knight's jump", PieceType::Knight, {3, 3}, {4, 5}, 1, 1.2382},
      {"seven cells straight", PieceType::Rook, {0, 3}, {7, 3}, 1, 2.0883},
      {"one cell, MoveTime 2", PieceType::Queen, {3, 3}, {3, 4}, 2, 1.7628},
  };
  for (const DurationCase& c : cases) {
    TestGame game;
    StartQuietBoard(game);
    ChessPiece& cp = game.Place(c.type, 0, c.from.x, c.from.y, c.moveTime, 1);
    MoveTo(game.map(), cp, c.to);
    ASSERT_TRUE(cp.IsMoving()) << c.what;
    const int steps = FramesUntil(game, [&] { return !cp.IsMoving(); }, kMs);
    // Time is counted in whole steps of 1 ms, so the tolerance allows one and a half of them.
    EXPECT_NEAR(steps * kMs, c.seconds, 0.0015) << c.what;
    EXPECT_EQ(cp.Pos(), c.to) << c.what;
    // OldPos keeps the start cell during the travel and catches up only on arrival.
    EXPECT_EQ(cp.OldPos(), c.to) << c.what;
    const Vec3 at = cp.Object().Position();
    EXPECT_FLOAT_EQ(at.x, float(c.to.x)) << c.what;
    EXPECT_FLOAT_EQ(at.y, float(c.to.y)) << c.what;
    EXPECT_FLOAT_EQ(at.z, -2) << c.what;
  }
}

TEST(ChessPieceMove, ThePieceIsLiftedAndPulsesItsScaleOverTheWholeTravel) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& cp = game.Place(PieceType::Queen, 0, 3, 3, 2, 1);
  MoveTo(game.map(), cp, {3, 4});
  // Lifted means a lower z, as a resting piece is at -2. The lift is there at once, before any
  // frame has run.
  EXPECT_FLOAT_EQ(cp.Object().Position().z, -3);
  EXPECT_EQ(cp.OldPos(), (Int2{3, 3}));
  EXPECT_EQ(cp.Pos(), (Int2{3, 4}));
  // 1.7628 s in all: the scale is smallest at half of it and whole again at the end.
  for (int i = 0; i < 881; ++i) game.engine().Frame(kMs);
  EXPECT_NEAR(cp.Object().LocalScale().x, 0.85f, 0.001f);
  EXPECT_NEAR(cp.Object().LocalScale().y, 0.85f, 0.001f);
  EXPECT_TRUE(cp.IsMoving());
  FramesUntil(game, [&] { return !cp.IsMoving(); }, kMs);
  EXPECT_NEAR(cp.Object().LocalScale().x, 1, 0.0001f);
  EXPECT_NEAR(cp.Object().LocalScale().z, 1, 0.0001f);
}

TEST(ChessPieceMove, AnAcceptedMovePlaysOneMoveClipAndDrawsALineThatFollowsThePiece) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& cp = game.Place(PieceType::Rook, 0, 0, 3);
  game.sounds().TakePlayed();
  MoveTo(game.map(), cp, {0, 7});
  const std::vector<PlayedClip> played = game.sounds().TakePlayed();
  ASSERT_EQ(played.size(), 1u);
  // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
  // clip's ending open.
  EXPECT_EQ(played[0].name.rfind("piece_move_", 0), 0u) << played[0].name;
  EXPECT_FLOAT_EQ(played[0].volume, 0.6f);
  // The clip sounds from the cell the piece leaves, not from its target.
  EXPECT_FLOAT_EQ(played[0].position.y, 3);

  ASSERT_TRUE(cp.GetLine().Exists());
  WorldLine& renderer = *cp.GetLine()->line;
  // The depths are fixed, -1.2 for the line and -1.3 for its end point, and do not follow the
  // piece's own z.
  EXPECT_EQ(renderer.points[0], (Vec3{0, 3, -1.2f}));
  EXPECT_EQ(renderer.points[1], (Vec3{0, 7, -1.2f}));
  EXPECT_EQ(cp.GetLine()->endPoint->Position(), (Vec3{0, 7, -1.3f}));
  // At MoveTime 1 four cells take ln(sqrt(16 + 1) + 1) = 1.63 s, so the piece is still on its way
  // here and the near end of the line must have come along.
  game.Seconds(0.5);
  const Vec3 now = cp.Object().Position();
  EXPECT_GT(now.y, 3.5f);
  EXPECT_FLOAT_EQ(renderer.points[0].y, now.y);
  EXPECT_FLOAT_EQ(renderer.points[0].z, -1.2f);

  FramesUntil(game, [&] { return !cp.IsMoving(); });
  EXPECT_FALSE(cp.GetLine().Exists());
  game.Frames(1);
  EXPECT_EQ(LineCount(game), 0u);
}

TEST(ChessPieceMove, TheOpponentsLineIsTranslucentRed) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& cp = game.Place(PieceType::Rook, 1, 0, 10);
  MoveTo(game.map(), cp, {0, 6});
  ASSERT_TRUE(cp.GetLine().Exists());
  EXPECT_EQ(cp.GetLine()->line->color, (Rgba{0.734f, 0.375f, 0.371f, 0.707f}));
  EXPECT_EQ(cp.GetLine()->endPoint->FindBehaviour<WorldSprite>()->color,
            (Rgba{0.734f, 0.375f, 0.371f, 0.707f}));
}

// A piece draws each later line on the tree its last one left: it must look
// and sort as a line made for this move would.
TEST(ChessPieceMove, ALaterMoveDrawsItsLineAnewAndInFrontOfObjectsMadeMeanwhile) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& cp = game.Place(PieceType::Rook, 1, 0, 10);
  MoveTo(game.map(), cp, {0, 6});
  // Both the travel and the wait must be over before the next move; -1 would mean that this never
  // happened.
  ASSERT_NE(FramesUntil(game, [&] { return !cp.IsMoving() && !cp.IsWaiting(); }), -1);
  game.Frames(1);
  EXPECT_EQ(LineCount(game), 0u);
  // This object is younger than the kept line, so the line sorts in front of it only if it takes a
  // new order when it is used again.
  const uint64_t newer = game.scene().CreateObject("newer").Order();

  MoveTo(game.map(), cp, {3, 6});
  ASSERT_TRUE(cp.GetLine().Exists());
  const Line& l = *cp.GetLine();
  // No frame has run since the move began, so the piece's x and y are still those of its start.
  const Vec3 from = cp.Object().Position();
  EXPECT_EQ(l.line->points[0], (Vec3{from.x, from.y, -1.2f}));
  // A grid row and a world y differ once the board has scrolled, so the expected end goes through
  // GridToPos.
  EXPECT_EQ(l.line->points[1], (Vec3{3, float(game.map().GridToPos({3, 6}).y), -1.2f}));
  EXPECT_EQ(l.endPoint->Position().x, 3);
  EXPECT_EQ(l.line->color, (Rgba{0.734f, 0.375f, 0.371f, 0.707f}));
  EXPECT_EQ(l.endPoint->FindBehaviour<WorldSprite>()->color,
            (Rgba{0.734f, 0.375f, 0.371f, 0.707f}));
  EXPECT_GT(l.Object().Order(), newer);
  EXPECT_GT(l.endPoint->Order(), l.Object().Order());
  EXPECT_TRUE(l.Object().ActiveInTree());
  EXPECT_EQ(l.endPoint->Parent(), &l.Object());
  game.Frames(1);
  EXPECT_EQ(LineCount(game), 1u);
  FramesUntil(game, [&] { return !cp.IsMoving(); });
  game.Frames(1);
  EXPECT_EQ(LineCount(game), 0u);
  EXPECT_EQ(KeptLines(game), 1u) << "one tree, hidden between moves";

  cp.Die(false);  // the hidden line has no piece to come back for
  game.Frames(1);
  EXPECT_EQ(KeptLines(game), 0u);
}

TEST(ChessPieceMove, ARefusedMoveLeavesThePieceAsItWas) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& cp = game.Place(PieceType::Rook, 0, 0, 3);
  game.sounds().TakePlayed();
  // Its own cell, a diagonal step, a cell nine rows up its column, and one on neither its row nor
  // its column.
  for (Int2 bad : {Int2{0, 3}, Int2{1, 4}, Int2{0, 12}, Int2{4, 1}}) {
    MoveTo(game.map(), cp, bad);
    EXPECT_FALSE(cp.IsMoving());
    EXPECT_EQ(cp.Pos(), (Int2{0, 3}));
    EXPECT_FALSE(cp.GetLine().Exists());
    EXPECT_FLOAT_EQ(cp.Object().Position().z, -2);
  }
  EXPECT_TRUE(game.sounds().TakePlayed().empty());
  game.Seconds(1.5);
  EXPECT_FALSE(cp.IsWaiting());
}

// Occupancy follows Pos, which changes when the move is accepted, not the place where the object
// is drawn. Otherwise two friends could head for the same cell.
TEST(ChessPieceMove, ThePieceOccupiesItsTargetFromTheStartOfTheMove) {
  TestGame game;
  StartQuietBoard(game);
  Map& map = game.map();
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 3);
  ChessPiece& other = game.Place(PieceType::Rook, 0, 2, 5);
  MoveTo(map, rook, {0, 5});
  // The cell it left is free at once, the one it heads for is taken.
  EXPECT_TRUE(map.CanMove(other, {0, 5}) == false);
  // The ray from (2, 5) is open up to the cell just before the claimed one.
  EXPECT_TRUE(map.CanMove(other, {1, 5}));
  EXPECT_TRUE(map.IsPosEmpty(0, 3));
  EXPECT_FALSE(map.IsPosEmpty(0, 5));
}

// ---- Wait ----

struct CountdownCase {
  float waitTime;
  // The distinct texts in order, each standing for one step of the countdown.
  std::vector<std::string> shown;
};

// Rounding decides the last text. Ten steps of 0.1f down from 1.0f end a little below zero, so the
// wait is over after 0.10s. Five steps from 0.5f end a little above zero, so 0.00s still gets its
// step. From 0.25f the third step gives about -0.05, so 0.05s is the last. In doubles ten steps
// from 1 end above zero, which would add a text and make the wait longer.
TEST(ChessPieceWait, TheCountdownStepsByATenthOfRealTimeIn32BitFloats) {
  const CountdownCase cases[] = {
      {1.0f, {"1.00s", "0.90s", "0.80s", "0.70s", "0.60s", "0.50s", "0.40s", "0.30s", "0.20s",
              "0.10s"}},
      {0.5f, {"0.50s", "0.40s", "0.30s", "0.20s", "0.10s", "0.00s"}},
      {0.3f, {"0.30s", "0.20s", "0.10s", "0.00s"}},
      {0.25f, {"0.25s", "0.15s", "0.05s"}},
  };
  for (const CountdownCase& c : cases) {
    TestGame game;
    StartQuietBoard(game);
    ChessPiece& cp = game.Place(PieceType::Knight, 1, 3, 10, 1, c.waitTime);
    game.engine().time.timeScale = 0;  // a pause does not stop the countdown
    cp.ShowWait();
    ASSERT_TRUE(cp.IsWaiting());
    std::vector<std::string> seen;
    int frames = 0;
    // The frame limit ends the loop if a wait never finishes.
    while (cp.IsWaiting() && frames < 1000) {
      const std::string& t = cp.CountdownText();
      // Only a change of text is recorded, so the repeats within a step do not count.
      if (seen.empty() || seen.back() != t) seen.push_back(t);
      game.Frames(1);
      ++frames;
    }
    EXPECT_EQ(seen, c.shown) << c.waitTime;
    // Six frames of 1/60 s to a step.
    EXPECT_EQ(frames, int(c.shown.size()) * 6) << c.waitTime;
    EXPECT_EQ(cp.CountdownText(), "") << c.waitTime;
    EXPECT_FALSE(cp.Text()->Object().ActiveFlag());
    EXPECT_FALSE(cp.IsMoving());
  }
}

// The first text of a wait is kept from the last one: it must follow a new
// wait time (a freeze changes it) and a new culture.
TEST(ChessPieceWait, EachWaitStartsFromItsOwnTimeInTheCurrentCulture) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& cp = game.Place(PieceType::Knight, 1, 3, 10, 1, 1);
  // Stops the running wait first, so that each call begins a new one, and reads the text before
  // any frame has lowered it.
  auto startWait = [&](float waitTime) {
    cp.StopRoutines();
    cp.SetWaitTime(waitTime);
    cp.ShowWait();
    return cp.CountdownText();
  };
  EXPECT_EQ(startWait(1), "1.00s");
  EXPECT_EQ(startWait(1), "1.00s");
  EXPECT_EQ(startWait(0.75f), "0.75s");
  // Only the culture changes here, not the wait time, so a text kept by wait time alone would
  // still show a point.
  game.engine().culture = *NumberCulture::Named("de-DE");
  EXPECT_EQ(startWait(0.75f), "0,75s");
  game.engine().culture = NumberCulture::EnUs();
  EXPECT_EQ(startWait(0.75f), "0.75s");
  EXPECT_EQ(startWait(1), "1.00s");
}

TEST(ChessPieceWait, TheLabelStartsRedAndFadesToWhiteOverTheWait) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& cp = game.Place(PieceType::Knight, 1, 3, 10, 1, 1);
  cp.ShowWait();
  EXPECT_EQ(cp.Text()->color, (Rgba{1, 0, 0, 1}));
  // Half way through the one-second wait. Green is enough to follow the fade, since red is 1 at
  // both ends.
  game.Seconds(0.5);
  EXPECT_GT(cp.Text()->color.g, 0.2f);
  EXPECT_LT(cp.Text()->color.g, 0.9f);
  game.Seconds(0.45);
  EXPECT_GT(cp.Text()->color.g, 0.9f);
}

TEST(ChessPieceWait, AnArrivalStartsTheWaitBeforeTheBoardHearsOfIt) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& cp = game.Place(PieceType::Rook, 0, 0, 3);
  // Both start as false, so the test also fails if the event never comes.
  bool waitingWhenTold = false, protectedWhenTold = false;
  // The state is read inside the event, because after the frame it could no longer be told which
  // came first.
  cp.OnEndMove.Add([&](Int2, ChessPiece& p) {
    waitingWhenTold = p.IsWaiting() && !p.IsMoving();
    protectedWhenTold = p.Unbreakable();
  });
  MoveTo(game.map(), cp, {0, 4});
  FramesUntil(game, [&] { return !cp.IsMoving(); });
  EXPECT_TRUE(waitingWhenTold);
  EXPECT_TRUE(protectedWhenTold);
  EXPECT_EQ(cp.CountdownText(), "1.00s");
}

// ---- QueueMove ----

// A quiet board with a rook on (0, 3), waiting, with a move to (0, 6) queued.
ChessPiece& WaitingRookWithAQueuedMove(TestGame& game) {
  StartQuietBoard(game);
  ChessPiece& cp = game.Place(PieceType::Rook, 0, 0, 3);
  cp.ShowWait();
  QueueTo(game.map(), cp, {0, 6});
  return cp;
}

TEST(ChessPieceQueue, AMoveQueuedWhileWaitingStartsWhenTheCountdownEnds) {
  TestGame game;
  ChessPiece& cp = WaitingRookWithAQueuedMove(game);
  EXPECT_TRUE(cp.IsQueuedMove());
  EXPECT_EQ(cp.QueuedNormalizedPos(), (Int2{0, 6}));
  // This form carries the z of a resting piece, not of a lifted one.
  EXPECT_EQ(cp.QueuedNormalPos(), (Int3{0, 6, -2}));
  ASSERT_TRUE(cp.GetLine().Exists());
  const Line* queuedLine = cp.GetLine().Get();
  EXPECT_FALSE(cp.IsMoving());
  // A one-second wait is ten texts of six frames, 60 frames in all, so after 59 it must still
  // hold.
  game.Frames(59);
  EXPECT_TRUE(cp.IsWaiting());
  EXPECT_FALSE(cp.IsMoving());
  game.Frames(1);
  EXPECT_FALSE(cp.IsWaiting());
  EXPECT_TRUE(cp.IsMoving());
  EXPECT_EQ(cp.Pos(), (Int2{0, 6}));
  // The queued line went just before the move drew its own, on the same tree.
  ASSERT_TRUE(cp.GetLine().Exists());
  // The same Line object comes back, so a pointer cannot tell the queued line from the one the
  // move draws.
  EXPECT_EQ(cp.GetLine().Get(), queuedLine);
  EXPECT_TRUE(cp.GetLine()->Object().ActiveInTree());
  EXPECT_EQ(cp.GetLine()->line->points[1], (Vec3{0, 6, -1.2f}));
  game.Frames(1);
  EXPECT_EQ(LineCount(game), 1u);
  EXPECT_EQ(KeptLines(game), 1u);
}

TEST(ChessPieceQueue, ASecondQueuedMoveReplacesTheFirstLineAndTarget) {
  TestGame game;
  ChessPiece& cp = WaitingRookWithAQueuedMove(game);
  Map& map = game.map();
  // Along the rook's row, so it is legal from (0, 3) and differs from the first target in both
  // coordinates.
  QueueTo(map, cp, {3, 3});
  game.Frames(1);
  EXPECT_EQ(LineCount(game), 1u);
  EXPECT_EQ(cp.QueuedNormalizedPos(), (Int2{3, 3}));
  EXPECT_EQ(cp.GetLine()->line->points[1], (Vec3{3, 3, -1.2f}));
  FramesUntil(game, [&] { return cp.IsMoving(); });
  EXPECT_EQ(cp.Pos(), (Int2{3, 3}));
}

TEST(ChessPieceQueue, ARefusedQueueCancelsTheEarlierQueuedMoveAndItsLine) {
  TestGame game;
  ChessPiece& cp = WaitingRookWithAQueuedMove(game);
  Map& map = game.map();
  QueueTo(map, cp, {1, 4});  // not a rook's move
  EXPECT_FALSE(cp.IsQueuedMove());
  EXPECT_FALSE(cp.GetLine().Exists());
  game.Frames(1);
  EXPECT_EQ(LineCount(game), 0u);
  // Past the end of the one-second wait, when a move still queued would have started.
  game.Seconds(1.2);
  EXPECT_FALSE(cp.IsWaiting());
  EXPECT_FALSE(cp.IsMoving());
  EXPECT_EQ(cp.Pos(), (Int2{0, 3}));
}

TEST(ChessPieceQueue, AQueuedTargetThatBecameIllegalIsDroppedAtTheEndOfTheWait) {
  TestGame game;
  ChessPiece& cp = WaitingRookWithAQueuedMove(game);
  game.Place(PieceType::Pawn, 0, 0, 5);  // a friend now blocks the ray
  // The target was legal when it was queued, so only a second check at the end of the wait can
  // drop it.
  game.Seconds(1.1);
  EXPECT_FALSE(cp.IsMoving());
  EXPECT_FALSE(cp.IsWaiting());
  EXPECT_EQ(cp.Pos(), (Int2{0, 3}));
  EXPECT_FALSE(cp.GetLine().Exists());
  game.Frames(1);
  EXPECT_EQ(LineCount(game), 0u);
}

// ---- UnbreakableTimer ----

TEST(ChessPieceProtection, APlayersPieceIsProtectedForHalfASecondOfRealTimeAfterArriving) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& cp = game.Place(PieceType::Rook, 0, 0, 3);
  ChessPiece& enemy = game.Place(PieceType::Rook, 1, 7, 10);
  EXPECT_FALSE(cp.Unbreakable());
  MoveTo(game.map(), cp, {0, 4});
  MoveTo(game.map(), enemy, {7, 9});
  EXPECT_FALSE(cp.Unbreakable());
  FramesUntil(game, [&] { return !cp.IsMoving(); });
  EXPECT_TRUE(cp.Unbreakable());
  game.engine().time.timeScale = 0;  // real time runs on in a pause
  // Half a second is 30 frames of 1/60 s: the protection must hold for 29 and end with the next.
  game.Frames(29);
  EXPECT_TRUE(cp.Unbreakable());
  game.Frames(1);
  EXPECT_FALSE(cp.Unbreakable());
  game.engine().time.timeScale = 1;
  FramesUntil(game, [&] { return !enemy.IsMoving(); });
  EXPECT_FALSE(enemy.Unbreakable());
}

TEST(ChessPieceProtection, ANewMoveStopsTheTimerAndTheProtectionLastsUntilTheNextArrival) {
  TestGame game;
  StartQuietBoard(game);
  // The short wait lets the piece leave again while its half second of protection is still
  // running.
  ChessPiece& cp = game.Place(PieceType::Rook, 0, 0, 3, 1, 0.1f);
  MoveTo(game.map(), cp, {0, 4});
  FramesUntil(game, [&] { return !cp.IsMoving(); });
  game.Frames(12);  // the wait of 0.1 s is over
  ASSERT_FALSE(cp.IsWaiting());
  MoveTo(game.map(), cp, {0, 5});
  ASSERT_TRUE(cp.IsMoving());
  // 12 and 30 frames make 0.7 s since the first arrival, while one cell takes 0.88 s of travel.
  game.Frames(30);  // past the half second of the first arrival, still moving
  ASSERT_TRUE(cp.IsMoving());
  EXPECT_TRUE(cp.Unbreakable());
  FramesUntil(game, [&] { return !cp.IsMoving(); });
  EXPECT_TRUE(cp.Unbreakable());
  // The second arrival starts a full half second again.
  game.Frames(30);
  EXPECT_FALSE(cp.Unbreakable());
}

// ---- Die ----

struct BountyCase {
  PieceType type;
  int team;
  bool inFight;
  // What the death adds to the player's points, 0 where nothing is due.
  int points;
};

// Two conditions must both hold, and the zero rows break one at a time: an enemy pawn or queen
// that dies outside a fight, and the player's own queen lost in one.
TEST(ChessPieceDie, AnEnemyKilledInAFightPaysItsCostOverTen) {
  const BountyCase cases[] = {
      {PieceType::Queen, 1, true, 9},  {PieceType::Rook, 1, true, 5},
      {PieceType::Knight, 1, true, 3}, {PieceType::Bishop, 1, true, 3},
      {PieceType::Pawn, 1, true, 1},   {PieceType::King, 1, true, 100},
      {PieceType::Pawn, 1, false, 0},  {PieceType::Queen, 1, false, 0},
      {PieceType::Queen, 0, true, 0},  {PieceType::Elephant, 1, true, 3},
      {PieceType::Amazon, 1, true, 12},
  };
  for (const BountyCase& c : cases) {
    TestGame game;
    StartQuietBoard(game);
    // Starting from 20 shows that the bounty is added to the points and does not replace them.
    game.manager().SetWhitePoints(20);
    ChessPiece& cp = game.Place(c.type, c.team, 2, 10);
    // The Ref goes empty once the piece is destroyed, while the plain reference cp must not be
    // used after that frame.
    Ref<ChessPiece> ref(cp);
    game.sounds().TakePlayed();
    cp.Die(c.inFight);
    EXPECT_EQ(game.manager().WhitePoints(), 20 + c.points) << int(c.type) << " " << c.team;
    const std::vector<PlayedClip> played = game.sounds().TakePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, "piece_destroy");
    EXPECT_FLOAT_EQ(played[0].volume, 1);
    EXPECT_TRUE(ref.Exists());  // readable until the end of the frame
    EXPECT_FALSE(cp.Object().ActiveFlag());
    game.Frames(1);
    EXPECT_FALSE(ref.Exists());
  }
}

TEST(ChessPieceDie, APieceDyingInItsMoveNeverArrivesAndLeavesNoLine) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& cp = game.Place(PieceType::Rook, 0, 0, 3);
  int arrivals = 0;
  cp.OnEndMove.Add([&](Int2, ChessPiece&) { ++arrivals; });
  MoveTo(game.map(), cp, {0, 7});
  game.Seconds(0.5);
  // The rook was placed last, so it is the last in the list. It is unlisted by hand because Die
  // alone leaves a piece listed.
  MapTestAccess::ChessPieces(game.map()).pop_back();
  cp.Die(true);
  // Longer than the rest of the travel, so an arrival that was still due would have come by now.
  game.Seconds(3);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(LineCount(game), 0u);
}

TEST(ChessPieceDie, ASecondDeathOnlySoundsAgain) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& cp = game.Place(PieceType::Queen, 1, 2, 10);
  cp.ShowWait();
  game.sounds().TakePlayed();
  cp.Die(true);
  // Still in the same frame, so the object is there to be called. The queen's 9 points must not be
  // paid twice.
  cp.Die(true);
  EXPECT_EQ(game.manager().WhitePoints(), 9);
  EXPECT_EQ(SoundNames(game), (std::vector<std::string>{"piece_destroy", "piece_destroy"}));
  game.Frames(2);
}

// ---- King ----

TEST(KingTest, EveryMoveRequestIsAnnouncedAlsoARefusedOne) {
  TestGame game;
  StartQuietBoard(game);
  King& king = game.king();
  int started = 0;
  // The event marks a request, not an accepted move, so a listener must not take it as proof that
  // the king is moving.
  king.OnStartMove.Add([&] { ++started; });
  MoveTo(game.map(), king, {4, 5});  // not a king's move
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(king.IsMoving());
  MoveTo(game.map(), king, {4, 2});
  EXPECT_EQ(started, 2);
  EXPECT_TRUE(king.IsMoving());
}

TEST(KingTest, TheKingsDeathPaysNothingAndEndsTheRun) {
  TestGame game;
  StartQuietBoard(game);
  King& king = game.king();
  EXPECT_EQ(king.GetTeam(), Team::Player);
  EXPECT_EQ(king.Type(), PieceType::King);
  int ended = 0;
  king.OnEndGame.Add([&] { ++ended; });
  // The king is the player's own piece, so even a death in a fight earns no bounty.
  king.Die(true);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(game.manager().WhitePoints(), 0);
  EXPECT_TRUE(game.manager().RunOver());
  // The run is over from the death itself, but the menu is reached only by way of the summary.
  game.SeeRunSummaryOverBoard();
  EXPECT_EQ(game.scene().Name(), GameScenes::kMenu);
}

}  // namespace
}  // namespace eg
