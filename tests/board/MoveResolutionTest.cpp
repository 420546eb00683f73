/*
 * Plays moves through to their arrival and checks what the board does then: captures, the half
 * second of protection after landing, item pick-up, the bottom row for pawns and the end of the
 * run. A test places pieces, starts a move with MoveTo, runs frames until the piece has arrived,
 * then reads the board's list, the opponent's own list, the removal log and White's points. Set-up
 * tests at the top cover how the king's cell is derived, how pieces are attached to the board and
 * which moves it accepts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/EnemyAi.h"
#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "scenes/GameScenes.h"
#include "support/QuietBoard.h"
#include "support/MapTestAccess.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// Compares addresses and never reads through cp, so it can be asked about a piece that has already
// left the board.
bool Listed(Map& map, const ChessPiece* cp) {
  return std::any_of(map.ChessPieces().begin(), map.ChessPieces().end(),
                     [&](const Ref<ChessPiece>& r) { return r.Raw() == cp; });
}

bool ItemListed(Map& map, const Collectable* item) {
  return std::any_of(map.Collectables().begin(), map.Collectables().end(),
                     [&](const Ref<Collectable>& r) { return r.Raw() == item; });
}

// The opponent keeps a list of its own beside the board's, so a capture has to be checked in both.
bool OpponentKnows(TestGame& game, const ChessPiece* cp) {
  auto& list = game.ai().chessPieces;
  return std::any_of(list.begin(), list.end(),
                     [&](const Ref<ChessPiece>& r) { return r.Raw() == cp; });
}

// Counts OnRemoveChessPiece per piece.
struct RemovalLog {
  std::vector<const ChessPiece*> removed;
  // The handler holds this object's address, so the log must stay where it was built while the
  // board can still announce removals.
  explicit RemovalLog(Map& map) {
    map.OnRemoveChessPiece.Add([this](ChessPiece& cp) { removed.push_back(&cp); });
  }
  // Returns a number and not a yes or no, because one piece can be announced more than once in a
  // single arrival.
  int Count(const ChessPiece* cp) const { return int(std::count(removed.begin(), removed.end(), cp)); }
};

int DestroySounds(TestGame& game) {
  int n = 0;
  for (const PlayedClip& c : game.sounds().TakePlayed()) n += c.name == "piece_destroy";
  return n;
}

// Runs until cp has arrived; safe when the arrival ends the piece or the scene.
void Arrive(TestGame& game, ChessPiece& cp) {
  // Fails at once when the board refused the move, instead of waiting for an arrival that cannot
  // come. A failed ASSERT leaves just this helper; the calling test goes on.
  ASSERT_TRUE(cp.IsMoving());
  Ref<ChessPiece> ref(cp);
  // Exists is asked first because the arrival may destroy the piece, and the reference must not be
  // followed after that. A negative result means the wait ran out.
  ASSERT_GE(FramesUntil(game, [&] { return !ref.Exists() || !ref->IsMoving(); }), 0);
}

// A started game with a quiet board, and every removal the board announces.
class MoveResolution : public ::testing::Test {
 protected:
  static Map& Quiet(TestGame& game) {
    StartQuietBoard(game);
    return game.map();
  }
  int32_t WhitePoints() { return game.manager().WhitePoints(); }

  // Members are built in this order: the game, then the board once Quiet has started it, then the
  // log that subscribes to that board. Reordering them would use a member before it exists.
  TestGame game;
  Map& map = Quiet(game);
  RemovalLog log{map};
};
using MoveResolutionSetUp = MoveResolution;

// ---- Set-up ----

TEST_F(MoveResolutionSetUp, SetKingRoundsTheKingsWorldPositionHalvesToEven) {
  struct Case {
    Vec3 world;
    Int2 cell;
  };
  // A half goes to the even neighbour: 2.5 gives 2 and 6.5 gives 6, but 3.5 gives 4 and 7.5 gives
  // 8. Rounding halves up would turn the second case into (3,7).
  const Case cases[] = {{{4, 1, -2}, {4, 1}},     {{2.5f, 6.5f, -2}, {2, 6}},
                        {{3.5f, 7.5f, -2}, {4, 8}}, {{5.4f, 2.6f, -2}, {5, 3}},
                        {{-0.5f, 0.49f, -2}, {0, 0}}};
  // SetKing reads nothing but the king's world position: one board serves every case.
  King& king = game.king();
  for (const Case& c : cases) {
    // Moves the object alone; the cell stays as it was until SetKing derives it from the new
    // position.
    king.Object().SetPosition(c.world);
    map.SetKing();
    EXPECT_EQ(king.Pos(), c.cell) << c.world.x << "," << c.world.y;
    EXPECT_EQ(king.OldPos(), c.cell) << c.world.x << "," << c.world.y;
  }
}

TEST_F(MoveResolutionSetUp, SetChessPiecesAttachesTheBoardToEveryListedPieceAndAnnouncesIt) {
  // Built by hand and not with Place, so that the rook is on the board's list without being
  // attached to the board yet.
  ChessPiece& rook = map.Content().pieceTemplate.Clone(game.scene());
  rook.Initialize(Team::Player, PieceType::Rook);
  rook.Object().SetPosition({0, 3, -2});
  rook.StandOn({0, 3});
  ChessPiece& enemy = game.Place(PieceType::Knight, 1, 0, 6);
  MapTestAccess::ChessPieces(map).push_back(Ref<ChessPiece>(rook));
  game.Frames(1);
  std::vector<const ChessPiece*> announced;
  // Subscribed after the knight was placed, so what gets recorded comes from SetChessPieces, in
  // list order with the hand-made rook last.
  map.OnAddChessPiece.Add([&](ChessPiece& cp) { announced.push_back(&cp); });
  EXPECT_FALSE(rook.HasOnMove());
  map.SetChessPieces();
  EXPECT_EQ(announced, (std::vector<const ChessPiece*>{&game.king(), &enemy, &rook}));
  ASSERT_TRUE(rook.HasOnMove());
  MoveTo(map, rook, {1, 4});  // refused by the board
  EXPECT_FALSE(rook.IsMoving());
  MoveTo(map, rook, {0, 6});
  Arrive(game, rook);
  EXPECT_FALSE(Listed(map, &enemy));  // the arrival went through the board
  EXPECT_EQ(WhitePoints(), 3);
}

TEST_F(MoveResolutionSetUp, CanMoveAsksOnlyWhetherTheCellIsInTheMoveList) {
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 3);
  game.Place(PieceType::Pawn, 0, 0, 6);
  game.Place(PieceType::Queen, 1, 3, 3);
  struct Case {
    Int2 cell;
    bool legal;
  };
  // The friendly pawn on (0,6) closes its own cell and (0,7) behind it. The queen on (3,3) can be
  // taken, but (4,3) beyond her is out of reach. The rook's own cell is no move either.
  const Case cases[] = {{{0, 4}, true},  {{0, 5}, true},  {{0, 6}, false}, {{0, 7}, false},
                        {{3, 3}, true},  {{4, 3}, false}, {{0, 3}, false}, {{1, 4}, false},
                        {{0, 0}, true},  {{0, -1}, false}};
  for (const Case& c : cases) EXPECT_EQ(map.CanMove(rook, c.cell), c.legal) << c.cell.x << "," << c.cell.y;
}

// ---- Arrivals ----

TEST_F(MoveResolution, ARookEndingOnAnEnemyKnightCapturesItAndTellsTheOpponent) {
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 3);
  ChessPiece& knight = game.Place(PieceType::Knight, 1, 0, 7);
  // Checked up front so that its absence after the capture proves a removal.
  ASSERT_TRUE(OpponentKnows(game, &knight));
  MoveTo(map, rook, {0, 7});
  Arrive(game, rook);
  // Points are on a smaller scale than move values: a knight is 30 in the move list and 3 points
  // when taken.
  EXPECT_EQ(WhitePoints(), 3);
  EXPECT_FALSE(Listed(map, &knight));
  EXPECT_TRUE(Listed(map, &rook));
  EXPECT_EQ(log.Count(&knight), 1);
  EXPECT_FALSE(OpponentKnows(game, &knight));
  EXPECT_EQ(rook.Pos(), (Int2{0, 7}));
}

// One landing on each side of the half-second limit, with the side that should survive.
struct ProtectionCase {
  double delay;  // from the pawn's arrival to the bishop's
  bool enemyDies;
};

class MoveResolutionProtection : public MoveResolution,
                                 public ::testing::WithParamInterface<ProtectionCase> {};

TEST_P(MoveResolutionProtection, AnEnemyLandingOnAPlayersPieceWithinHalfASecondOfItsArrivalDies) {
  const ProtectionCase& c = GetParam();
  ChessPiece& pawn = game.Place(PieceType::Pawn, 0, 2, 5);
  // A diagonal step lasts ln(1 + √3) × MoveTime.
  const float moveTime = float(c.delay / std::log(1 + std::sqrt(3.0)));
  // The bishop sets off as soon as the pawn has arrived, so its travel time is the whole delay.
  // For 0.3 seconds MoveTime is 0.3 / 1.005, about 0.2985.
  ChessPiece& bishop = game.Place(PieceType::Bishop, 1, 3, 7, moveTime, 1);
  MoveTo(map, pawn, {2, 6});
  Arrive(game, pawn);
  MoveTo(map, bishop, {2, 6});
  Arrive(game, bishop);
  if (c.enemyDies) {
    EXPECT_FALSE(Listed(map, &bishop)) << c.delay;
    EXPECT_TRUE(Listed(map, &pawn)) << c.delay;
    EXPECT_EQ(log.Count(&bishop), 1);
    EXPECT_EQ(WhitePoints(), 3);
  } else {
    EXPECT_TRUE(Listed(map, &bishop)) << c.delay;
    EXPECT_FALSE(Listed(map, &pawn)) << c.delay;
    EXPECT_EQ(log.Count(&pawn), 1);
    // White's points count what the player takes, so losing the pawn leaves them at 0.
    EXPECT_EQ(WhitePoints(), 0);
  }
  game.Frames(2);
}

INSTANTIATE_TEST_SUITE_P(Delays, MoveResolutionProtection,
                         ::testing::Values(ProtectionCase{0.3, true}, ProtectionCase{0.6, false}));

TEST_F(MoveResolution, AnEnemyLandingOnTheKingEndsTheRun) {
  King& king = game.king();
  int ended = 0;
  // Starts at -1 so that an end that was never announced cannot pass for one with 0 points.
  int pointsAtEnd = -1;
  king.OnEndGame.Add([&] {
    ++ended;
    pointsAtEnd = WhitePoints();
  });
  ChessPiece& rook = game.Place(PieceType::Rook, 1, 4, 5);
  MoveTo(map, rook, {4, 1});
  Arrive(game, rook);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(pointsAtEnd, 0);
  // The run's summary shows over the board a moment, then the menu loads.
  EXPECT_TRUE(game.manager().RunOver());
  game.SeeRunSummaryOverBoard();
  EXPECT_EQ(game.scene().Name(), GameScenes::kMenu);
}

TEST_F(MoveResolution, APlayersPieceCapturesFirstThenCollectsTheItemOnTheCell) {
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 0);
  ChessPiece& bishop = game.Place(PieceType::Bishop, 1, 0, 3);
  Collectable& item = game.PlaceItem(CollectableType::Bomb_S, 1, 0, 3);
  Ref<Collectable> itemRef(item);
  bool itemListedAtCapture = false;
  // Looks at the item list from inside the capture, the one moment that shows the order: the item
  // must still be there when the bishop goes.
  map.OnRemoveChessPiece.Add([&](ChessPiece&) { itemListedAtCapture = ItemListed(map, &item); });
  MoveTo(map, rook, {0, 3});
  Arrive(game, rook);
  EXPECT_TRUE(itemListedAtCapture);
  EXPECT_FALSE(Listed(map, &bishop));
  EXPECT_TRUE(map.Collectables().empty());
  // The item leaves the board's list on arrival, but its object is checked after one more frame
  // has run.
  game.Frames(1);
  EXPECT_FALSE(itemRef.Exists());
}

TEST_F(MoveResolution, TheOpponentNeverCollectsAnItemLeavesItUnderThePiece) {
  ChessPiece& rook = game.Place(PieceType::Rook, 1, 0, 10);
  Collectable& item = game.PlaceItem(CollectableType::Gold, 15, 0, 6);
  Ref<Collectable> itemRef(item);
  MoveTo(map, rook, {0, 6});
  Arrive(game, rook);
  // Gives a wrongly collected item the frame in which its object would disappear.
  game.Frames(1);
  EXPECT_TRUE(itemRef.Exists());
  EXPECT_TRUE(ItemListed(map, &item));
  EXPECT_EQ(WhitePoints(), 0);
}

// What an item does when collected (a spin, an advertisement) may pause the
// game, so every kind has a board of its own.
class MoveResolutionPickUp : public MoveResolution, public ::testing::WithParamInterface<int> {};

TEST_P(MoveResolutionPickUp, EveryItemKindLeavesTheBoardWhenAPlayersPieceArrivesOnIt) {
  const int kind = GetParam();
  ChessPiece& knight = game.Place(PieceType::Knight, 0, 2, 3);
  Ref<Collectable> item(game.PlaceItem(CollectableType(kind), 4, 3, 5));
  MoveTo(map, knight, {3, 5});
  Arrive(game, knight);
  EXPECT_TRUE(map.Collectables().empty()) << kind;
  game.Frames(1);
  EXPECT_FALSE(item.Exists()) << kind;
}

// Range leaves out its upper end, so the kinds run from 0 up to the one before None. A kind added
// in front of None is covered without a change here.
INSTANTIATE_TEST_SUITE_P(Kinds, MoveResolutionPickUp,
                         ::testing::Range(0, int(CollectableType::None)));

TEST_F(MoveResolution, AnEnemyPawnEndingOnTheBottomRowLeavesWithoutPoints) {
  ChessPiece& pawn = game.Place(PieceType::Pawn, 1, 2, 1);
  ChessPiece& other = game.Place(PieceType::Pawn, 1, 6, 2);
  MoveTo(map, pawn, {2, 0});
  MoveTo(map, other, {6, 1});
  Arrive(game, pawn);
  // Arrive would fail here if this pawn had landed in the same frame as the first, as it insists
  // on a piece in motion.
  FramesUntil(game, [&] { return !other.IsMoving(); });
  EXPECT_FALSE(Listed(map, &pawn));
  EXPECT_EQ(log.Count(&pawn), 1);
  EXPECT_TRUE(Listed(map, &other));  // row 1 is not the end
  EXPECT_EQ(WhitePoints(), 0);
}

// The pawn heads for row 1, and the scroll turns that row into row 0 while it is still under way.
// It survives the scroll itself and is removed on landing, so the bottom-row rule holds for the
// player's pawns too.
TEST_F(MoveResolution, APlayersPawnWhoseTargetScrolledToTheBottomRowLeavesOnArrival) {
  ChessPiece& pawn = game.Place(PieceType::Pawn, 0, 2, 0);
  MoveTo(map, pawn, {2, 1});
  game.Seconds(0.2);
  map.MoveUp();
  EXPECT_EQ(pawn.Pos(), (Int2{2, 0}));
  Arrive(game, pawn);
  EXPECT_FALSE(Listed(map, &pawn));
  EXPECT_EQ(WhitePoints(), 0);
}

TEST_F(MoveResolution, AnEnemyPawnDyingTwiceInOneArrivalIsSafe) {
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 3, 2);
  // With a MoveTime of 0.1 the diagonal step takes about a tenth of a second, well inside the
  // rook's protection.
  ChessPiece& pawn = game.Place(PieceType::Pawn, 1, 2, 1, 0.1f, 1);
  MoveTo(map, rook, {3, 0});
  Arrive(game, rook);
  // Takes the clips played so far, so that the count below covers the pawn's arrival alone.
  game.sounds().TakePlayed();
  MoveTo(map, pawn, {3, 0});
  Arrive(game, pawn);
  // Killed by the protection rule, then handed to the bottom-row rule.
  EXPECT_EQ(log.Count(&pawn), 2);
  EXPECT_EQ(DestroySounds(game), 2);
  // Two removals are announced and two sounds played, but the pawn's single point is given once.
  EXPECT_EQ(WhitePoints(), 1);
  EXPECT_FALSE(Listed(map, &pawn));
  EXPECT_TRUE(Listed(map, &rook));
  EXPECT_FALSE(OpponentKnows(game, &pawn));
  EXPECT_EQ(map.ChessPieces().size(), 2u);  // the king and the rook
  game.Seconds(1);
  EXPECT_EQ(rook.Pos(), (Int2{3, 0}));
}

TEST_F(MoveResolution, AnOccupantThatIsMovingAwayIsNotCaptured) {
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 0);
  ChessPiece& knight = game.Place(PieceType::Knight, 1, 0, 5);
  // The rook must start first, while the knight still stands on (0,5). By the time it lands the
  // knight's cell is (2,6), so there is nothing to capture.
  MoveTo(map, rook, {0, 5});
  ASSERT_TRUE(rook.IsMoving());
  MoveTo(map, knight, {2, 6});
  ASSERT_TRUE(knight.IsMoving());
  Arrive(game, rook);
  FramesUntil(game, [&] { return !knight.IsMoving(); });
  EXPECT_TRUE(Listed(map, &knight));
  EXPECT_TRUE(Listed(map, &rook));
  EXPECT_EQ(WhitePoints(), 0);
}

TEST_F(MoveResolution, AMovingEnemyIsNotCapturedAndTheLaterArrivalCaptures) {
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 2, 0);
  // A MoveTime of 5 keeps the knight in the air long after the rook has landed on the same cell.
  ChessPiece& knight = game.Place(PieceType::Knight, 1, 1, 8, 5, 1);
  MoveTo(map, knight, {2, 6});
  ASSERT_TRUE(knight.IsMoving());
  // The knight already counts as standing on (2,6), so the rook may move there as if to capture.
  EXPECT_TRUE(map.CanMove(rook, {2, 6}));
  MoveTo(map, rook, {2, 6});
  Arrive(game, rook);
  ASSERT_TRUE(knight.IsMoving());
  EXPECT_TRUE(Listed(map, &knight));
  EXPECT_TRUE(Listed(map, &rook));
  Arrive(game, knight);
  // The rook's protection was long over: the knight, arriving later, takes it.
  EXPECT_FALSE(Listed(map, &rook));
  EXPECT_TRUE(Listed(map, &knight));
  EXPECT_EQ(WhitePoints(), 0);
}

}  // namespace
}  // namespace eg
