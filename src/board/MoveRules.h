// The movement rules of every piece type, for any view of the board.
#pragma once
#include <cstdint>
#include <vector>

#include "board/Move.h"
#include "types/PieceType.h"
#include "types/Team.h"
#include "engine/Int2.h"

namespace eg {

// What a moving piece finds on one cell.
struct CellView {
  bool friendHere = false;
  bool enemyHere = false;
  int32_t captureValue = 0;  // cost of the last piece on the cell, in list order
  bool itemHere = false;
};

// The movement rules, written once for any view of the board. A view
// answers Width(), Height(), IsWalkable(Int2) and LookAt(Int2, Team): the
// board's own lists, or the opponent's occupancy index, which must give the
// same answers. The moves go to anything with push_back(Move): a list, or a
// caller that weighs each as it comes.
namespace move_rules {

constexpr int kRayLength = 8;

struct Direction {
  int dx;
  int dy;
};

inline constexpr Direction kRook[] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};
inline constexpr Direction kBishop[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
inline constexpr Direction kKnight[] = {{-1, 2}, {1, 2}, {-1, -2}, {1, -2},
                                        {-2, 1}, {-2, -1}, {2, 1}, {2, -1}};
// The elephant's leap: two cells diagonally, over whatever stands between.
inline constexpr Direction kElephant[] = {{2, 2}, {2, -2}, {-2, 2}, {-2, -2}};

template <class View>
bool OnBoard(const View& view, Int2 c) {
  return c.x >= 0 && c.x < view.Width() && c.y >= 0 && c.y < view.Height();
}

// One ray of at most n cells: empty cells and items are entered (an item
// stops the ray), an enemy is captured, any piece stops it.
template <class View, class Out>
void SimpleMoves(const View& view, int n, Int2 origin, Direction d, Team team, Out& out) {
  Int2 c{origin.x + d.dx, origin.y + d.dy};
  for (int i = 0; i < n; ++i) {
    if (!OnBoard(view, c) || !view.IsWalkable(c)) return;
    const CellView cell = view.LookAt(c, team);
    if (cell.enemyHere && !cell.friendHere) out.push_back({c, cell.captureValue});
    if (cell.friendHere || cell.enemyHere) return;
    out.push_back({c, 0});
    if (cell.itemHere) return;
    c = {c.x + d.dx, c.y + d.dy};
  }
}

// A pawn step: the straight one enters empty cells and items, a diagonal one
// captures enemies and enters items. The enemy's pawns walk down the board.
template <class View, class Out>
void OnlyAttackMove(const View& view, Int2 origin, Direction d, Team team, bool attack, Out& out) {
  const int dy = team == Team::Opponent ? -d.dy : d.dy;
  const Int2 c{origin.x + d.dx, origin.y + dy};
  if (!OnBoard(view, c)) return;
  const CellView cell = view.LookAt(c, team);
  if (cell.enemyHere && !cell.friendHere && attack) out.push_back({c, cell.captureValue});
  if (cell.friendHere || cell.enemyHere) return;
  if (cell.itemHere || !attack) out.push_back({c, 0});
}

template <class View, class Out>
void GeneratePositions(const View& view, PieceType type, Int2 origin, Team team, Out& out) {
  switch (type) {
    case PieceType::Pawn:
      OnlyAttackMove(view, origin, {1, 1}, team, true, out);
      OnlyAttackMove(view, origin, {-1, 1}, team, true, out);
      OnlyAttackMove(view, origin, {0, 1}, team, false, out);
      return;
    case PieceType::Rook:
      for (Direction d : kRook) SimpleMoves(view, kRayLength, origin, d, team, out);
      return;
    case PieceType::Knight:
      for (Direction d : kKnight) SimpleMoves(view, 1, origin, d, team, out);
      return;
    case PieceType::Bishop:
      for (Direction d : kBishop) SimpleMoves(view, kRayLength, origin, d, team, out);
      return;
    case PieceType::Queen:
    case PieceType::King:
    case PieceType::Amazon: {
      const int n = type == PieceType::King ? 1 : kRayLength;
      for (Direction d : kBishop) SimpleMoves(view, n, origin, d, team, out);
      for (Direction d : kRook) SimpleMoves(view, n, origin, d, team, out);
      if (type == PieceType::Amazon)
        for (Direction d : kKnight) SimpleMoves(view, 1, origin, d, team, out);
      return;
    }
    case PieceType::Elephant:
      for (Direction d : kElephant) SimpleMoves(view, 1, origin, d, team, out);
      return;
    default:
      return;  // a code without a kind has no moves
  }
}

}  // namespace move_rules
}  // namespace eg
