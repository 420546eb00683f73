// Items used from the bar: what the square effects do to the pieces, when,
// and for how long, through the pointer as a player uses them.
#include <gtest/gtest.h>

#include <limits>

#include "board/ChessPiece.h"
#include "board/EffectRun.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "engine/SceneObject.h"
#include "engine/WorldSprite.h"
#include "support/ItemBar.h"
#include "support/QuietBoard.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// Turns a time in seconds into a count of frames; 30.8 s make 1848 of them.
constexpr int kFrame = 60;  // frames a second

// An effect kind dropped from the bar onto the cell of the piece.
void UseOn(TestGame& game, CollectableType kind, Int2 cell) {
  // The drag below picks the last icon, so this relies on Give putting the new one at the end of
  // the bar.
  Give(game, kind);
  DragIconToCell(game, Bar(game).Icons().size() - 1, cell.x, cell.y);
}

TEST(ItemEffects, AFreezeBootRaisesAnEnemysMoveTimeAtOnceAndGivesItBackAbout30Point8SecondsLater) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& enemy = game.Place(PieceType::Rook, 1, 3, 8, 1.0f, 1.0f);
  UseOn(game, CollectableType::FreezeBoots_S, {3, 8});
  // 1.0 + 0.3 = 1.3. The base stays at 1.0 because this kind lasts only for a time.
  EXPECT_FLOAT_EQ(enemy.MoveTime(), 1.3f) << "within the frame of the drop";
  EXPECT_FLOAT_EQ(enemy.BasicMoveTime(), 1.0f);
  EXPECT_TRUE(BarKinds(game).empty()) << "the icon is spent";
  // Real time: a pause in between changes nothing.
  game.manager().OpenMenu();
  // Stops two frames short of the 1848 that 30.8 s make, so the checks before and after the next
  // step bracket the moment of the undo.
  game.Frames(int(30.8 * kFrame) - 2);
  EXPECT_FLOAT_EQ(enemy.MoveTime(), 1.3f);
  game.Frames(2);
  EXPECT_FLOAT_EQ(enemy.MoveTime(), 1.0f);
  EXPECT_TRUE(game.map().RunningEffects().empty());
}

// One row of the table below: an item, the piece it is used near, and the values expected while
// the effect runs and after it would have ended. Field is the value in force, base the one it is
// derived from; a passing effect moves only the field, a lasting one moves both.
struct LimitCase {
  const char* what;
  CollectableType kind;
  // 0 is the player's own side, 1 the enemy's.
  int team;
  // True looks at the wait time, false at the move time.
  bool gears;
  float start;          // the changed field and its base
  float duringField, duringBase;  // a second after the use
  float afterField, afterBase;    // 31 seconds after it
};

TEST(ItemEffects, ChangesStayWithinTheLimitsAndOnlyTheRightSideChanges) {
  // A passing change that would cross a limit is dropped whole: 4.8 + 0.3 = 5.1 is over 5, so 4.8
  // stays. A lasting one is cut to the limit instead, so 0.12 ends at 0.1 in both field and base.
  // With large warm gears 0.3 - 0.2 = 0.1 just fits, while 0.25 - 0.2 = 0.05 does not.
  const LimitCase cases[] = {
      {"a freeze past 5 is not made", CollectableType::FreezeBoots_S, 1, false, 4.8f, 4.8f, 4.8f, 4.8f, 4.8f},
      {"a warmth below 0.1 is not made", CollectableType::WarmBoots_S, 0, false, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
      {"a lasting warmth is made, then limited, base and all", CollectableType::WarmBoots_G, 0, false, 0.12f, 0.1f, 0.1f, 0.1f, 0.1f},
      {"large warm gears take 0.2 off a wait of 0.3 for a while", CollectableType::WarmGears_B, 0, true, 0.3f, 0.1f, 0.3f, 0.3f, 0.3f},
      {"but leave a wait of 0.25", CollectableType::WarmGears_B, 0, true, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
      {"lasting freeze gears slow an enemy's waits for good", CollectableType::FreezeGears_G, 1, true, 1.0f, 1.1f, 1.1f, 1.1f, 1.1f},
      {"freeze does not touch the own side", CollectableType::FreezeBoots_B, 0, false, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
      {"warmth does not touch the other side", CollectableType::WarmGears_S, 1, true, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame game;
    StartQuietBoard(game);
    // Only the time under test gets the row's start value; the other is set to a plain 1.
    const float move = c.gears ? 1 : c.start, wait = c.gears ? c.start : 1;
    ChessPiece& cp = game.Place(PieceType::Knight, c.team, 3, 8, move, wait);
    UseOn(game, c.kind, {4, 9});  // cp stands in the square, one cell off its centre
    game.Seconds(1);
    // Both lambdas read the piece anew at each call, so the same pair serves the check during the
    // effect and the one after it.
    const auto field = [&] { return c.gears ? cp.WaitTime() : cp.MoveTime(); };
    const auto base = [&] { return c.gears ? cp.BasicWaitTime() : cp.BasicMoveTime(); };
    EXPECT_NEAR(field(), c.duringField, 1e-6);
    EXPECT_NEAR(base(), c.duringBase, 1e-6);
    // With the second above this makes 31 s, just past the 30.8 s a passing change lasts.
    game.Seconds(30);
    EXPECT_NEAR(field(), c.afterField, 1e-6);
    EXPECT_NEAR(base(), c.afterBase, 1e-6);
  }
}

// The undo has to take back the amount its own use added. Restoring a remembered value would go
// wrong here: the first use remembers 1.0, and putting that back would wipe out the second use
// while it still runs.
TEST(ItemEffects, TwoUsesOnOnePieceEachUndoOnlyTheirOwnChange) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& enemy = game.Place(PieceType::Bishop, 1, 3, 8, 1.0f, 1.0f);
  UseOn(game, CollectableType::FreezeBoots_S, {3, 8});
  game.Seconds(10);
  // Centred one cell away, but its square still covers the piece on (3, 8), so the two changes add
  // up: 1.0 + 0.3 + 0.3 = 1.6.
  UseOn(game, CollectableType::FreezeBoots_M, {3, 9});
  EXPECT_FLOAT_EQ(enemy.MoveTime(), 1.6f);
  EXPECT_EQ(game.map().RunningEffects().size(), 2u);
  // 31 s after the first use and 21 s after the second: only the first has run out, leaving 1.3.
  game.Seconds(21);
  EXPECT_NEAR(enemy.MoveTime(), 1.3f, 1e-6);
  // Now 31 s after the second use as well, so the last 0.3 is gone too.
  game.Seconds(10);
  EXPECT_NEAR(enemy.MoveTime(), 1.0f, 1e-6);
}

TEST(ItemEffects, APieceThatDiesWhileChangedIsSkippedByTheUndo) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& enemy = game.Place(PieceType::Pawn, 1, 3, 8);
  ChessPiece& other = game.Place(PieceType::Pawn, 1, 4, 8);
  UseOn(game, CollectableType::FreezeGears_S, {3, 8});
  // The piece goes while the effect still counts it among those to restore. Its reference is not
  // used again after this line.
  game.map().RemoveChessPiece(enemy, false);
  game.Seconds(31);
  // The neighbour was in the same square, so the undo must carry on past the missing piece and
  // still reach this one.
  EXPECT_FLOAT_EQ(other.WaitTime(), 1.0f);
  EXPECT_TRUE(game.map().RunningEffects().empty());
}

TEST(ItemEffects, ABombKillsTheStillEnemiesOfItsSquareAFrameOf0Point05SecondsLaterAndSparesTheRest) {
  TestGame game;
  StartQuietBoard(game);
  // The bomb may remove these pieces from the game, so they are held by Ref, which can be tested
  // before use. The checks below accept a victim that is already gone as well as one still there
  // but dead. The square around (3, 8) spans x 2 to 4 and y 7 to 9: target, corner and own stand
  // in it, outside is one column too far.
  Ref<ChessPiece> target(game.Place(PieceType::Pawn, 1, 3, 8));
  Ref<ChessPiece> corner(game.Place(PieceType::Queen, 1, 4, 9));
  Ref<ChessPiece> own(game.Place(PieceType::Rook, 0, 2, 7));
  Ref<ChessPiece> outside(game.Place(PieceType::Pawn, 1, 5, 8));
  // Arrives on (4, 7) after ln(4) × 0.3 = 0.42 s: caught by a later sweep.
  ChessPiece& quick = game.Place(PieceType::Rook, 1, 7, 7, 0.3f, 1);
  Ref<ChessPiece> quickRef(quick);
  // Arrives on (2, 9) after ln(5) × 1 = 1.6 s: the last sweep is long over.
  ChessPiece& slow = game.Place(PieceType::Rook, 1, 2, 13, 1, 1);
  Ref<ChessPiece> slowRef(slow);
  // Both rooks end inside the square, so only their time of arrival decides which of them is
  // caught.
  MoveTo(game.map(), quick, {4, 7});
  MoveTo(game.map(), slow, {2, 9});
  const int32_t before = game.manager().WhitePoints();
  UseOn(game, CollectableType::Bomb_S, {3, 8});
  EXPECT_TRUE(target && !target->IsDead()) << "nothing dies in the frame of the drop";
  // 0.05 s × 60 = 3 frames, the delay before the first sweep.
  game.Frames(3);
  EXPECT_TRUE(!target || target->IsDead());
  EXPECT_TRUE(!corner || corner->IsDead());
  // A pawn pays 1 and a queen 9. The quick rook is still on its way and adds nothing yet.
  EXPECT_EQ(game.manager().WhitePoints(), before + 1 + 9) << "each pays its bounty";
  // Long enough for the slow rook to arrive at 1.6 s and stand in the square unharmed.
  game.Seconds(2);
  EXPECT_TRUE(!quickRef || quickRef->IsDead()) << "arrived within 0.8 s";
  EXPECT_TRUE(own && !own->IsDead());
  EXPECT_TRUE(outside && !outside->IsDead());
  EXPECT_TRUE(slowRef && !slowRef->IsDead());
  EXPECT_EQ(slowRef->Pos(), (Int2{2, 9}));
  EXPECT_TRUE(game.map().RunningEffects().empty());
}

TEST(ItemEffects, EveryCellOfTheSquareShowsItsPictureGrowingForASecondThenGoing) {
  const struct {
    CollectableType kind;
    // Width of the square in cells; the effect makes side × side pictures.
    int side;
    std::vector<std::string> sprites;
  } cases[] = {
      {CollectableType::FreezeBoots_M, 5, {"effect:freeze"}},
      {CollectableType::WarmGears_B, 7, {"effect:warm"}},
      {CollectableType::WarmBoots_G, 5, {"effect:warm"}},
      {CollectableType::Bomb_S, 3, {"effect:explosion1", "effect:explosion2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(CollectableTypeName(c.kind)));
    TestGame game;
    StartQuietBoard(game);
    UseOn(game, c.kind, {3, 8});
    const SceneObject& container = *game.map().Content().effectsContainer;
    ASSERT_EQ(container.Children().size(), size_t(c.side * c.side));
    // Whole-number division gives the cells on each side of the centre: 5 / 2 = 2.
    const int reach = c.side / 2;
    const SceneObject& first = *container.Children().front();
    // The pictures are made from the lowest corner to the highest. For a side of 5 around (3, 8)
    // the first lies on (1, 6) and the last on (5, 10).
    EXPECT_EQ(first.Position(), (Vec3{float(3 - reach), float(8 - reach), -2.5f}));
    const SceneObject& last = *container.Children().back();
    EXPECT_EQ(last.Position(), (Vec3{float(3 + reach), float(8 + reach), -2.5f}));
    for (const SceneObject* o : container.Children()) {
      const std::string& sprite = o->FindBehaviour<WorldSprite>()->sprite;
      // A bomb has two pictures and a cell may show either, so the check is for membership and not
      // for one name.
      EXPECT_NE(std::find(c.sprites.begin(), c.sprites.end(), sprite), c.sprites.end()) << sprite;
      EXPECT_LT(o->LocalScale().x, 0.2f) << "small at first";
    }
    // A little over the second of growth, so that the last frame of it has surely run.
    game.Seconds(1.1);
    EXPECT_TRUE(container.Children().empty());
  }
}

TEST(ItemEffects, LeavingTheRunEndsTheAnimationsThereAndThen) {
  TestGame game;
  StartQuietBoard(game);
  UseOn(game, CollectableType::FreezeBoots_B, {3, 8});
  const SceneObject& container = *game.map().Content().effectsContainer;
  ASSERT_FALSE(container.Children().empty());
  game.manager().GoToMenu();
  // No frame runs after GoToMenu, so the pictures are still listed here and must already be marked
  // as destroyed.
  for (const SceneObject* o : container.Children()) EXPECT_TRUE(o->IsDestroyed());
  // A tween left behind would go on writing to an object that is about to disappear.
  EXPECT_EQ(game.engine().tweens.CountFor(*container.Children().front()), 0u);
}

TEST(ItemEffects, EachUsePlaysItsClipAtItsCellAtItsVolume) {
  const struct {
    CollectableType kind;
    const char* clip;
    float volume;
  } cases[] = {
      {CollectableType::FreezeBoots_S, "item_freeze", 0.6f}, {CollectableType::FreezeGears_G, "item_freeze", 0.6f},
      {CollectableType::WarmBoots_B, "item_warm", 0.6f},     {CollectableType::WarmGears_G, "item_warm", 0.6f},
      {CollectableType::Bomb_M, "item_bomb", 1.0f},          {CollectableType::Gold, "item_coin", 0.7f},
      {CollectableType::Ruby, "item_coin", 0.7f},            {CollectableType::Teleport, "item_bonus", 0.6f},
      {CollectableType::Roll, "item_bonus", 0.6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(CollectableTypeName(c.kind)));
    TestGame game;
    StartQuietBoard(game);
    // Drops whatever starting the game played, so that the count of one below belongs to the item
    // alone.
    game.sounds().Clear();
    // Called directly instead of through the bar, which keeps the sounds of giving and dragging an
    // icon out of the record.
    game.manager().UseItem(c.kind, Team::Player, Int2{2, 6}, 5);
    const std::vector<PlayedClip> played = game.sounds().TakePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, c.clip);
    EXPECT_EQ(played[0].position, (Vec3{2, 6, 0}));
    EXPECT_FLOAT_EQ(played[0].volume, c.volume);
  }
  TestGame game;
  StartQuietBoard(game);
  game.sounds().Clear();
  game.manager().UseItem(CollectableType::CpQueen, Team::Player, Int2{2, 6}, 0);
  EXPECT_TRUE(game.sounds().TakePlayed().empty()) << "piece kinds play nothing here";
}

// Each kind pays into a different balance: ruby into dark points, gold into white points, teleport
// into the score. The exact totals also rely on all three starting at 0.
TEST(ItemEffects, GoldRubyAndTeleportPayAtOnce) {
  TestGame game;
  StartQuietBoard(game);
  GameManager& gm = game.manager();
  gm.UseItem(CollectableType::Ruby, Team::Player, Int2{0, 0}, 3);
  EXPECT_EQ(gm.DarkPoints(), 1) << "a ruby gives one, whatever its amount";
  gm.UseItem(CollectableType::Gold, Team::Player, Int2{0, 0}, 15);
  EXPECT_EQ(gm.WhitePoints(), 15);
  gm.UseItem(CollectableType::Teleport, Team::Player, Int2{0, 0}, 20);
  EXPECT_EQ(gm.Score(), 20);
  gm.UseItem(CollectableType::Gold, Team::Opponent, Int2{0, 0}, 15);
  EXPECT_EQ(gm.WhitePoints(), 15) << "the other side is paid nothing";
}

// A balance read back from an edited file can sit at the top of the range;
// a payment then stays there instead of wrapping round to a debt.
TEST(ItemEffects, PaymentsAtTheTopOfTheRangeStayThere) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  TestGame game;
  StartQuietBoard(game);
  GameManager& gm = game.manager();
  // A ruby adds just one, so this balance has to sit right at the top. The other two start 5 below
  // it and are paid 100, which would carry them 95 past the end.
  gm.SetDarkPoints(kTop);
  gm.SetWhitePoints(kTop - 5);
  gm.SetScore(kTop - 5);
  gm.UseItem(CollectableType::Ruby, Team::Player, Int2{0, 0}, 1);
  gm.UseItem(CollectableType::Gold, Team::Player, Int2{0, 0}, 100);
  gm.UseItem(CollectableType::Teleport, Team::Player, Int2{0, 0}, 100);
  EXPECT_EQ(gm.DarkPoints(), kTop);
  EXPECT_EQ(gm.WhitePoints(), kTop);
  EXPECT_EQ(gm.Score(), kTop);
}

}  // namespace
}  // namespace eg
