#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ai/BoardPosition.h"
#include "ai/EnemyAi.h"
#include "ai/OccupancyIndex.h"
#include "ai/ReferenceEnemyAi.h"
#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "support/TestGame.h"

namespace eg {
namespace {

constexpr int kPositions = 120;
constexpr int kPasses = 10;

// Everything a pass can change: for every piece of the board, in order, its
// cell, resting cell, whether it moves or waits and where its object is
// going; then the next random number, so that the draws of both match.
std::string Describe(TestGame& game) {
  std::ostringstream out;
  out.precision(4);
  for (const auto& ref : game.map().ChessPieces()) {
    const ChessPiece* p = ref.Get();
    if (!p) continue;
    const Vec3 at = p->Object().Position();
    out << int(p->Type()) << '/' << int(p->GetTeam()) << " (" << p->Pos().x << ',' << p->Pos().y
        << ") from (" << p->OldPos().x << ',' << p->OldPos().y << ')'
        << (p->IsMoving() ? " moving" : "") << (p->IsWaiting() ? " waiting" : "") << " at " << at.x
        << ',' << at.y << '\n';
  }
  out << game.ai().chessPieces.size() << " enemies, next draw " << game.engine().random.NextU32();
  return out.str();
}

// Plays a position with one of the two opponents making every decision,
// the clock running between passes so that moves end, captures happen,
// waits run out and pawns leave at the bottom row.
std::vector<std::string> Play(const BoardPosition& position, bool reference) {
  TestGame game;
  game.StartGame();
  position.LayOut(game);
  std::vector<std::string> trace{Describe(game)};
  for (int pass = 0; pass < kPasses; ++pass) {
    if (reference)
      ReferenceEnemyAi(game.ai()).DecidePass();
    else
      game.ai().DecidePass();
    trace.push_back(Describe(game));
    game.Frames(2 + pass % 7);
  }
  return trace;
}

TEST(EnemyAiEquivalence, EveryChosenCellAndEveryWaitMatchTheReferenceOnRandomCrowdedBoards) {
  for (int seed = 1; seed <= kPositions; ++seed) {
    const BoardPosition position = BoardPosition::Random(uint64_t(seed));
    const std::vector<std::string> expected = Play(position, true);
    const std::vector<std::string> actual = Play(position, false);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t pass = 0; pass < expected.size(); ++pass)
      ASSERT_EQ(actual[pass], expected[pass]) << "position " << seed << ", after pass " << pass;
  }
}

// The positions must hold what the comparison is meant to cover.
TEST(EnemyAiEquivalence, TheRandomPositionsHoldEveryKindOfCase) {
  int moving = 0, waiting = 0, above = 0, stacked = 0, items = 0, blocked = 0, playerPawns = 0,
      enemyPawns = 0, scrolled = 0, edges = 0, freeLeapers = 0;
  for (int seed = 1; seed <= kPositions; ++seed) {
    const BoardPosition p = BoardPosition::Random(uint64_t(seed));
    items += int(p.items.size());
    blocked += int(p.blocked.size());
    scrolled += p.yDisplacement != 0;
    for (size_t i = 0; i < p.pieces.size(); ++i) {
      const BoardPosition::Piece& a = p.pieces[i];
      moving += a.state == BoardPosition::State::Moving;
      waiting += a.state == BoardPosition::State::Waiting;
      above += a.cell.y >= 21;
      edges += a.cell.x == 0 || a.cell.x == 7 || a.cell.y == 0 || a.cell.y == 20;
      (a.team == 0 ? playerPawns : enemyPawns) += a.type == PieceType::Pawn;
      // The item pieces' moves are the newest rules: enemies must decide with them.
      freeLeapers += a.team == 1 && a.state == BoardPosition::State::Free &&
                     (a.type == PieceType::Elephant || a.type == PieceType::Amazon);
      for (size_t j = 0; j < i; ++j) stacked += p.pieces[j].cell == a.cell;
    }
  }
  for (int count : {moving, waiting, above, stacked, items, blocked, playerPawns, enemyPawns,
                    scrolled, edges, freeLeapers})
    EXPECT_GT(count, 10);
}

// Sixty random positions, each piece's moves from the index (by `list`)
// against the board's own lists, order included: the first of equal
// candidates wins.
template <class ListMoves>
void ForEveryPieceOfRandomPositions(uint64_t seedBase, ListMoves list) {
  for (int seed = 1; seed <= 60; ++seed) {
    TestGame game;
    game.StartGame();
    BoardPosition::Random(uint64_t(seed) + seedBase).LayOut(game);
    OccupancyIndex index;
    index.Build(game.map());
    for (const auto& ref : game.map().ChessPieces()) {
      const ChessPiece& p = *ref;
      ASSERT_EQ(list(index, p), game.map().GeneratePositions(p))
          << "position " << seed << ", piece " << int(p.Type()) << '/' << int(p.GetTeam())
          << " at (" << p.Pos().x << ',' << p.Pos().y << ')';
    }
  }
}

TEST(EnemyAiEquivalence, TheIndexListsTheSameMovesAsTheBoardForEveryPiece) {
  ForEveryPieceOfRandomPositions(1000, [](const OccupancyIndex& index, const ChessPiece& p) {
    std::vector<Move> moves;
    move_rules::GeneratePositions(index, p.Type(), p.Pos(), p.GetTeam(), moves);
    return moves;
  });
}

// The index's own generator, on its bordered cells.
TEST(EnemyAiEquivalence, TheIndexsOwnGeneratorListsTheSameMovesAsTheBoard) {
  struct Collect {
    const OccupancyIndex& index;
    std::vector<Move> moves;
    void Look(int32_t) {}
    void Push(int32_t cell, int32_t value) { moves.push_back({index.PosOf(cell), value}); }
  };
  ForEveryPieceOfRandomPositions(2000, [](const OccupancyIndex& index, const ChessPiece& p) {
    Collect out{index, {}};
    index.GenerateMoves(p.Type(), p.Pos(), p.GetTeam(), out);
    return out.moves;
  });
}

}  // namespace
}  // namespace eg
