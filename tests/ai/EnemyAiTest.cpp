/*
 * Checks the opponent's decisions against written rules: a table of small positions with the cell
 * each listed piece must choose, run once through the real opponent and once through the plain
 * reference, so both are held to the same answers. Check lays a case out, runs the given pass and
 * reads the pieces before another frame is played, while the moves are still under way. The tests
 * after the table let time run as well, to see where a move ends, how a pawn leaves and when the
 * routine decides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ai/BoardPosition.h"
#include "ai/EnemyAi.h"
#include "ai/ReferenceEnemyAi.h"
#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "support/TestGame.h"

namespace eg {
namespace {

using T = PieceType;
// No cell of the board has negative coordinates, so this pair can stand for "no cell" in both
// expected and kingMovesTo.
constexpr Int2 kWaits{-1, -1};

struct RuleCase {
  const char* name;
  BoardPosition position;
  // Pieces of the position (by index) and the cell each must go to, or kWaits.
  std::vector<std::pair<size_t, Int2>> expected;
  Int2 kingMovesTo = kWaits;  // a cell the king is moving to during the pass
};

// Leaves the rest at its defaults: a free piece with a move time and a wait time of 1, which the
// countdown and the arrival times below count on.
BoardPosition::Piece P(T type, int team, Int2 cell) { return {type, team, cell}; }

BoardPosition With(Int2 king, std::vector<BoardPosition::Piece> pieces,
                   std::vector<Int2> items = {}) {
  BoardPosition p;
  p.king = king;
  p.pieces = std::move(pieces);
  for (Int2 c : items) p.items.push_back({CollectableType::FreezeBoots_S, c});
  return p;
}

// Distances are straight lines to the king, so an expected cell can be worked out by hand. With
// the king on {4, 1}, the knight on {5, 6} prefers {4, 4} at 3 over {6, 4} at about 3.6; a
// player's pawn on {4, 3} threatens {4, 4}, and the knight turns to {6, 4}. Pieces are numbered in
// the order given to With, the king not counted.
const std::vector<RuleCase>& Cases() {
  static const std::vector<RuleCase> cases = {
      {"the rook is taken over the knight, guarded or not",
       With({4, 1}, {P(T::Rook, 1, {3, 10}), P(T::Knight, 0, {3, 12}), P(T::Rook, 0, {6, 10}),
                     P(T::Rook, 0, {6, 14}), P(T::Knight, 0, {7, 12}), P(T::Bishop, 0, {4, 8})}),
       {{0, {6, 10}}}},
      {"the king is taken above all",
       With({3, 5}, {P(T::Queen, 1, {3, 9}), P(T::Queen, 0, {0, 9})}), {{0, {3, 5}}}},
      {"of equal captures the one nearer the king",
       With({3, 0}, {P(T::Queen, 1, {3, 10}), P(T::Knight, 0, {3, 13}), P(T::Bishop, 0, {3, 7})}),
       {{0, {3, 7}}}},
      {"of equal captures at equal distance the one listed first",
       With({3, 0}, {P(T::Rook, 1, {3, 10}), P(T::Knight, 0, {5, 10}), P(T::Knight, 0, {1, 10})}),
       {{0, {1, 10}}}},
      {"a queen whose every cell is threatened waits",
       With({4, 1}, {P(T::Queen, 1, {0, 20}), P(T::Pawn, 1, {1, 20}), P(T::Pawn, 1, {0, 19}),
                     P(T::Rook, 1, {2, 18}), P(T::Knight, 0, {2, 17})}),
       {{0, kWaits}}},
      {"one unthreatened cell is enough to move",
       With({4, 1}, {P(T::Queen, 1, {0, 20}), P(T::Pawn, 1, {1, 20}), P(T::Pawn, 1, {0, 19}),
                     P(T::Rook, 1, {3, 17}), P(T::Knight, 0, {2, 17})}),
       {{0, {2, 18}}}},
      {"a piece boxed in by its own side waits",
       With({4, 1}, {P(T::Rook, 1, {0, 20}), P(T::Pawn, 1, {1, 20}), P(T::Pawn, 1, {0, 19})}),
       {{0, kWaits}}},
      {"a pawn takes its threatened straight step",
       With({4, 1}, {P(T::Pawn, 1, {3, 10}), P(T::Rook, 0, {3, 5})}), {{0, {3, 9}}}},
      {"a pawn steps onto the item diagonally ahead nearest the king",
       With({4, 1}, {P(T::Pawn, 1, {4, 6})}, {{3, 5}, {5, 5}}), {{0, {4, 5}}}},
      {"a pawn without a straight step or item waits",
       With({4, 1}, {P(T::Pawn, 1, {4, 6}), P(T::Pawn, 1, {4, 5})}), {{0, kWaits}}},
      {"a knight goes to the free cell nearest the king",
       With({4, 1}, {P(T::Knight, 1, {5, 6})}), {{0, {4, 4}}}},
      {"a player's pawn threatens the cell straight ahead",
       With({4, 1}, {P(T::Knight, 1, {5, 6}), P(T::Pawn, 0, {4, 3})}), {{0, {6, 4}}}},
      {"but not the empty cells diagonally ahead",
       With({4, 1}, {P(T::Knight, 1, {5, 6}), P(T::Pawn, 0, {5, 3})}), {{0, {4, 4}}}},
      {"distances are measured to the cell the king is moving to",
       With({4, 1}, {P(T::Pawn, 1, {4, 6})}, {{3, 5}, {5, 5}}), {{0, {3, 5}}}, {3, 2}},
      {"a later piece cannot take the cell an earlier one has just chosen",
       With({4, 1}, {P(T::Pawn, 1, {3, 6}), P(T::Pawn, 1, {5, 6})}, {{4, 5}}),
       {{0, {4, 5}}, {1, {5, 5}}}},
      {"pieces that are moving or waiting are left alone",
       [] {
         // Only the second rook is free. It must run down to {7, 2}, about 3.2 from the king,
         // while the first keeps its cell and its wait.
         BoardPosition p = With({4, 1}, {P(T::Rook, 1, {0, 10}), P(T::Rook, 1, {7, 10})});
         p.pieces[0].state = BoardPosition::State::Waiting;
         return p;
       }(),
       {{0, {0, 10}}, {1, {7, 2}}}},
  };
  return cases;
}

// Lays the case out, lets one opponent make one pass, and checks each
// listed piece: moving to its cell, or waiting with its countdown shown.
void Check(const RuleCase& c, const std::function<void(EnemyAi&)>& pass) {
  SCOPED_TRACE(c.name);
  TestGame game;
  game.StartGame();
  c.position.LayOut(game);
  // The king's move starts before the pass, so its Pos already gives the target. With the king
  // bound for {3, 2}, the item on {3, 5} is 3 away and the one on {5, 5} about 3.6, while from {4,
  // 1} both would be equally far.
  if (c.kingMovesTo != kWaits) {
    game.king().Move(c.kingMovesTo, game.map().GridToPos(c.kingMovesTo));
    ASSERT_TRUE(game.king().IsMoving());
  }
  // Without the king the board's list runs in the order LayOut placed the pieces, so index i here
  // is index i in the position.
  std::vector<ChessPiece*> pieces;
  for (const auto& ref : game.map().ChessPieces())
    if (ref.Get() != &game.king()) pieces.push_back(ref.Get());
  // Taken before the pass, since a piece may begin the case waiting and must then be waiting
  // still.
  const std::vector<bool> wasWaiting = [&] {
    std::vector<bool> w;
    for (ChessPiece* p : pieces) w.push_back(p->IsWaiting());
    return w;
  }();
  pass(game.ai());
  for (auto [i, cell] : c.expected) {
    const ChessPiece& p = *pieces[i];
    if (cell == kWaits) {
      EXPECT_FALSE(p.IsMoving()) << "piece " << i;
      EXPECT_TRUE(p.IsWaiting()) << "piece " << i;
      EXPECT_EQ(p.CountdownText(), "1.00s") << "piece " << i;
      EXPECT_EQ(p.Pos(), c.position.pieces[i].cell) << "piece " << i;
    } else if (cell == c.position.pieces[i].cell) {
      // An expected cell equal to the start means the pass must leave the piece alone, neither
      // moving it nor changing its wait.
      EXPECT_FALSE(p.IsMoving()) << "piece " << i;
      EXPECT_EQ(p.IsWaiting(), wasWaiting[i]) << "piece " << i;
    } else {
      EXPECT_TRUE(p.IsMoving()) << "piece " << i;
      EXPECT_EQ(p.Pos(), cell) << "piece " << i;
      EXPECT_EQ(p.OldPos(), c.position.pieces[i].cell) << "piece " << i;
    }
  }
}

TEST(EnemyAiRules, TheOpponentDecidesAsTheRulesSay) {
  for (const RuleCase& c : Cases()) Check(c, [](EnemyAi& ai) { ai.DecidePass(); });
}

TEST(EnemyAiRules, TheReferenceDecidesAsTheRulesSay) {
  for (const RuleCase& c : Cases()) Check(c, [](EnemyAi& ai) { ReferenceEnemyAi(ai).DecidePass(); });
}

TEST(EnemyAiRules, AMoveGoesToTheWorldRowOfTheScrolledBoard) {
  TestGame game;
  game.StartGame();
  BoardPosition p = With({4, 1}, {P(T::Pawn, 1, {2, 6})});
  p.yDisplacement = 12;
  p.LayOut(game);
  ChessPiece& pawn = *game.map().ChessPieces().back();
  game.ai().DecidePass();
  ASSERT_EQ(pawn.Pos(), (Int2{2, 5}));
  // Three seconds outlast the move time of 1, so the object has come to rest, at world row 5 + 12
  // = 17.
  game.Seconds(3);
  EXPECT_EQ(pawn.Object().Position(), (Vec3{2, 17, ChessPiece::kRestDepth}));
}

// Pawns of either side leave the board when a move of theirs ends on row
// 0, and earn the player nothing; other pieces stay there.
TEST(EnemyAiRules, APawnThatEndsAMoveOnTheBottomRowLeavesTheBoard) {
  TestGame game;
  game.StartGame();
  With({4, 0}, {P(T::Pawn, 1, {2, 1}), P(T::Rook, 1, {6, 3})}).LayOut(game);
  // Held as Ref, since the pawn is to be gone later and a plain reference could not be tested for
  // that.
  const Ref<ChessPiece> pawn = game.map().ChessPieces()[1];
  const Ref<ChessPiece> rook = game.map().ChessPieces()[2];
  const int32_t points = game.manager().WhitePoints();
  game.ai().DecidePass();
  ASSERT_EQ(pawn->Pos(), (Int2{2, 0}));
  // This cell is 2 from the king on {4, 0}; the best the rook could do along its own row is {4,
  // 3}, at 3.
  ASSERT_EQ(rook->Pos(), (Int2{6, 0}));
  game.Seconds(1);  // both arrive; the next spawn is later
  EXPECT_FALSE(pawn);
  ASSERT_TRUE(rook);
  EXPECT_FALSE(rook->IsDead());
  auto listed = [](const std::vector<Ref<ChessPiece>>& list, const Ref<ChessPiece>& p) {
    return std::find(list.begin(), list.end(), p) != list.end();
  };
  EXPECT_FALSE(listed(game.ai().chessPieces, pawn));
  EXPECT_FALSE(listed(game.map().ChessPieces(), pawn));
  EXPECT_TRUE(listed(game.ai().chessPieces, rook));
  EXPECT_EQ(game.manager().WhitePoints(), points);
}

TEST(EnemyAiRoutine, StartAIDecidesAtOnceAndEveryTenthOfASecondUntilStopped) {
  TestGame game;
  game.StartGame();
  With({4, 1}, {P(T::Pawn, 1, {2, 15}), P(T::Pawn, 1, {6, 15})}).LayOut(game);
  ChessPiece& first = *game.map().ChessPieces()[1];
  ChessPiece& second = *game.map().ChessPieces()[2];
  second.SetIsWaiting(true);  // held back by hand, so the first pass skips it
  game.ai().StartAI();
  // No frame has been played since StartAI, so the first pass must have run inside that call.
  EXPECT_TRUE(first.IsMoving());
  EXPECT_FALSE(second.IsMoving());
  second.SetIsWaiting(false);
  game.engine().time.timeScale = 0;  // the pause between passes counts real time
  game.Seconds(0.1);
  EXPECT_TRUE(second.IsMoving());

  game.ai().StopAI();
  game.engine().time.timeScale = 1;
  game.ClearPieces();
  // Placed only after the stop; the second that follows would hold about ten passes if the routine
  // still ran.
  ChessPiece& later = game.Place(T::Pawn, 1, 3, 15);
  game.Seconds(1);
  EXPECT_FALSE(later.IsMoving());
}

}  // namespace
}  // namespace eg
