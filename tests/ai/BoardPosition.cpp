/*
 * Makes up chess positions from a seed or a count and lays them out on a test game's board. Random
 * and Crowded only fill in a plain value, drawing cells from a shuffled list of an 8 by 21 window;
 * LayOut later turns that value into real pieces, items and tiles. The draws come from one seeded
 * generator in a fixed order, so the same input gives the same position, and adding or reordering
 * a draw shifts the ones after it.
 */
#include "ai/BoardPosition.h"

#include <algorithm>

#include "ai/EnemyAi.h"
#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "engine/Random.h"
#include "support/MapTestAccess.h"
#include "support/TestGame.h"

namespace eg {

namespace {

constexpr int32_t kWidth = 8;
constexpr int32_t kHeight = 21;

// Lists the window's 168 cells without the given one, then shuffles from the back: place i - 1
// swaps with one drawn from 0 to i - 1, both ends included, so a cell may stay put.
std::vector<Int2> ShuffledCells(Random& r, Int2 except) {
  std::vector<Int2> cells;
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x)
      if (Int2{x, y} != except) cells.push_back({x, y});
  for (size_t i = cells.size(); i > 1; --i)
    std::swap(cells[i - 1], cells[size_t(r.Between(0, int32_t(i) - 1))]);
  return cells;
}

// The roll is 0 to 99 and the bounds add up: 30 in 100 pawns, 15 each of rooks, knights, bishops
// and queens, 5 kings, then 95 to 97 and 98 to 99 for the last two kinds.
PieceType RandomType(Random& r) {
  const int32_t roll = r.Between(0, 99);
  if (roll < 30) return PieceType::Pawn;
  if (roll < 45) return PieceType::Rook;
  if (roll < 60) return PieceType::Knight;
  if (roll < 75) return PieceType::Bishop;
  if (roll < 90) return PieceType::Queen;
  if (roll < 95) return PieceType::King;
  return roll < 98 ? kElephantCode : kAmazonCode;
}

BoardPosition::State RandomState(Random& r, int32_t freePercent, int32_t movingPercent) {
  const int32_t roll = r.Between(0, 99);
  if (roll < freePercent) return BoardPosition::State::Free;
  if (roll < freePercent + movingPercent) return BoardPosition::State::Moving;
  return BoardPosition::State::Waiting;
}

// Cells for a random position: mostly fresh ones, some on the edges, some
// shared with what stands there already, some above the window.
class CellPicker {
 public:
  // The king's cell is left out of the fresh ones but starts the used ones, so used_ is never
  // empty and a piece can land on the king.
  CellPicker(Random& r, Int2 king) : r_(r), fresh_(ShuffledCells(r, king)) { used_.push_back(king); }

  Int2 Next(bool mayBeAbove) {
    const int32_t roll = r_.Between(0, 99);
    Int2 c;
    // With mayBeAbove false, rolls 0 to 7 fall through to the shared cells, which then get 14 in
    // 100 instead of 6. The rows above the window are 21 to 23.
    if (mayBeAbove && roll < 8)
      c = {r_.Between(0, kWidth - 1), kHeight + r_.Between(0, 2)};
    else if (roll < 14)
      c = used_[size_t(r_.Between(0, int32_t(used_.size()) - 1))];
    else if (roll < 26)
      c = Edge();
    else if (next_ < fresh_.size())
      c = fresh_[next_++];
    else
      c = {r_.Between(0, kWidth - 1), r_.Between(0, kHeight - 1)};
    used_.push_back(c);
    return c;
  }

 private:
  Int2 Edge() {
    switch (r_.Between(0, 3)) {
      case 0: return {0, r_.Between(0, kHeight - 1)};
      case 1: return {kWidth - 1, r_.Between(0, kHeight - 1)};
      case 2: return {r_.Between(0, kWidth - 1), 0};
      default: return {r_.Between(0, kWidth - 1), kHeight - 1};
    }
  }

  Random& r_;
  std::vector<Int2> fresh_;
  size_t next_ = 0;
  std::vector<Int2> used_;
};

}  // namespace

BoardPosition BoardPosition::Random(uint64_t seed) {
  // The eg:: is needed: inside this member function plain Random names the function itself.
  eg::Random r(seed);
  BoardPosition p;
  p.yDisplacement = r.Between(0, 2) == 0 ? 0 : r.Between(1, 60);
  p.king = {r.Between(0, kWidth - 1), r.Between(0, 12)};
  p.kingState = r.Between(0, 4) == 0 ? State::Moving : State::Free;
  p.kingPick = r.NextU32();
  p.kingUnbreakable = true;  // keeps the run going while a test plays it on
  CellPicker cells(r, p.king);

  const int32_t players = r.Between(0, 15);
  const int32_t enemies = r.Between(4, 40);
  for (int32_t i = 0; i < players + enemies; ++i) {
    Piece piece;
    piece.team = i < players ? 0 : 1;
    piece.type = RandomType(r);
    piece.cell = cells.Next(true);
    piece.state = piece.team == 1 ? RandomState(r, 55, 25) : RandomState(r, 70, 20);
    piece.pick = r.NextU32();
    piece.moveTime = r.Between(0.3f, 2.0f);
    piece.waitTime = r.Between(0.1f, 1.2f);
    piece.unbreakable = piece.team == 0 && r.Between(0, 9) == 0;
    p.pieces.push_back(piece);
  }
  // Both sides joined the board in no particular order.
  for (size_t i = p.pieces.size(); i > 1; --i)
    std::swap(p.pieces[i - 1], p.pieces[size_t(r.Between(0, int32_t(i) - 1))]);

  const int32_t items = r.Between(0, 20);
  for (int32_t i = 0; i < items; ++i)
    p.items.push_back(
        {CollectableType(r.Between(0, int32_t(CollectableType::Bomb_B))), cells.Next(false)});
  if (r.Between(0, 4) == 0)
    for (int32_t i = r.Between(1, 4); i > 0; --i)
      p.blocked.push_back({r.Between(0, kWidth - 1), r.Between(0, kHeight - 1)});
  return p;
}

BoardPosition BoardPosition::Crowded(int32_t enemies) {
  using T = PieceType;
  const std::vector<T> playerTypes = {T::Pawn,   T::Pawn,   T::Pawn,   T::Pawn,  T::Pawn,
                                      T::Pawn,   T::Rook,   T::Rook,   T::Knight, T::Knight,
                                      T::Knight, T::Bishop, T::Bishop, T::Queen,  T::Queen};
  // The counts add up to 40, so steps of 7 visit each entry once before repeating. The first six
  // enemies, entries 0, 7, 14, 21, 28 and 35, are two pawns, a rook, a knight, a bishop and a
  // queen.
  std::vector<T> enemyTypes;
  for (auto [type, count] : {std::pair{T::Pawn, 14}, {T::Rook, 7}, {T::Knight, 7},
                             {T::Bishop, 6}, {T::Queen, 6}})
    enemyTypes.insert(enemyTypes.end(), size_t(count), type);

  eg::Random r(2024);
  BoardPosition p;
  p.king = {4, 1};
  std::vector<Int2> cells = ShuffledCells(r, p.king);
  // The player's side below, the opponent's above, meeting in the middle;
  // a big opponent spills over onto any cell left.
  auto take = [&](auto fits) {
    // Takes the first shuffled cell that fits, or else the first one left, and removes it, which
    // keeps the cells distinct. One must be left: 167 less the player's 15 pieces allows 152
    // enemies.
    auto it = std::find_if(cells.begin(), cells.end(), fits);
    if (it == cells.end()) it = cells.begin();
    const Int2 c = *it;
    cells.erase(it);
    return c;
  };
  for (T type : playerTypes)
    p.pieces.push_back({type, 0, take([](Int2 c) { return c.y <= 8; })});
  // Interleave the kinds as spawning would: 7 and 40 share no factor.
  for (size_t e = 0; e < size_t(enemies); ++e)
    p.pieces.push_back({enemyTypes[(e * 7) % enemyTypes.size()], 1,
                        take([](Int2 c) { return c.y >= 6; })});
  for (int i = 0; i < 20 && !cells.empty(); ++i)
    p.items.push_back({CollectableType(i % 19), take([](Int2) { return true; })});
  return p;
}

void BoardPosition::LayOut(TestGame& game) const {
  Map& map = game.map();
  game.ai().StopAI();
  game.ClearPieces();
  game.ClearItems();
  MapTestAccess::SetYDisplacement(map, yDisplacement);
  for (Tile* t : map.Tiles())
    if (t) t->SetIsWalkable(true);
  for (Int2 c : blocked)
    if (Tile* t = map.TileAt(c.x, c.y)) t->SetIsWalkable(false);

  King& k = game.king();
  k.StandOn(king);
  k.Object().SetPosition({float(king.x), float(king.y + yDisplacement), ChessPiece::kRestDepth});
  k.SetUnbreakable(kingUnbreakable);

  std::vector<ChessPiece*> placed;
  for (const Piece& wanted : pieces) {
    ChessPiece& cp = game.Place(wanted.type, wanted.team, wanted.cell.x, wanted.cell.y, wanted.moveTime,
                                wanted.waitTime);
    cp.SetUnbreakable(wanted.unbreakable);
    placed.push_back(&cp);
  }
  for (const Item& item : items) game.PlaceItem(item.kind, 1, item.cell.x, item.cell.y);

  // Runs after everything is placed, because the legal moves depend on what stands where. The pick
  // wraps over the list, so 10 with 4 moves takes index 2. A piece without moves stays free, which
  // also keeps the remainder from dividing by zero.
  auto start = [&](ChessPiece& cp, State state, uint32_t pick) {
    if (state == State::Waiting) cp.ShowWait();
    if (state != State::Moving) return;
    const std::vector<Move> moves = map.GeneratePositions(cp);
    if (moves.empty()) return;
    const Int2 c = moves[pick % moves.size()].pos;
    cp.Move(c, map.GridToPos(c));
  };
  // The king starts first and the rest follow in list order, so a move begun earlier already
  // counts for the later ones; placed[i] belongs to pieces[i].
  start(k, kingState, kingPick);
  for (size_t i = 0; i < pieces.size(); ++i) start(*placed[i], pieces[i].state, pieces[i].pick);
}

}  // namespace eg
