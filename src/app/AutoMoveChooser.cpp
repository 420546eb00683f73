#include "app/AutoMoveChooser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ai/OccupancyIndex.h"
#include "board/ChessPiece.h"
#include "board/Map.h"
#include "board/MoveRules.h"
#include "engine/Engine.h"
#include "items/Collectable.h"

namespace eg {

namespace {

constexpr Team kPlayer = Team::Player;
constexpr Team kEnemy = Team::Opponent;
constexpr int32_t kKingClimb = 30;
constexpr int32_t kExit = 4;     // a free cell by the king that no enemy reaches, upward
constexpr int32_t kLowRows = 2;  // a king this low has nowhere to go but sideways
constexpr int32_t kLowRow = 25;
constexpr int32_t kFlee = 1000;
constexpr int32_t kCornered = 500;  // a king's step into reach, away from an enemy landing on it
// An enemy landing on the king within this long of its arrival dies instead.
constexpr float kGuardSeconds = 0.5f;
constexpr float kReactSeconds = 0.15f;  // from a free king to its next move under way
constexpr int32_t kItem = 10;           // a bar item, now that items do something
// A player's piece below this row when the board scrolls is lost.
constexpr int32_t kScrollSafeRow = 4;

// A board view as it would be with one player's piece moved from vacated to cell.
template <class Base>
struct WhatIfView {
  const Base& board;
  Int2 cell;
  Int2 vacated;

  int Width() const { return board.Width(); }
  int Height() const { return board.Height(); }
  bool IsWalkable(Int2 c) const { return board.IsWalkable(c); }
  CellView LookAt(Int2 c, Team team) const {
    if (c == cell) {
      CellView v;
      (team == kPlayer ? v.friendHere : v.enemyHere) = true;
      return v;
    }
    if (c == vacated) return {};
    return board.LookAt(c, team);
  }
};

// Takes the moves as the rules find them, and keeps only whether one lands on target.
struct Reaches {
  Int2 target;
  bool hit = false;
  void push_back(const Move& m) { hit = hit || m.pos == target; }
};

bool IsResting(const ChessPiece& p) { return !p.IsMoving() && !p.IsWaiting() && !p.IsDead(); }

// A move's travel, as a piece makes it: ln(d + 1) × its move time, d from
// the piece lifted a unit off its cell.
float Travel(const ChessPiece& p, Int2 from, Int2 to) {
  const float dx = float(to.x - from.x), dy = float(to.y - from.y);
  return std::log(std::sqrt(dx * dx + dy * dy + 1) + 1) * p.MoveTime();
}

// Seconds until an enemy may set out again, as a player reads the board:
// the countdown under a waiting piece, a whole wait after a travelling one.
float SecondsToFree(const ChessPiece& p, const NumberCulture& culture) {
  if (p.IsMoving()) return p.MoveTime() / 2 + p.WaitTime();
  if (!p.IsWaiting()) return 0;
  std::string shown = p.CountdownText();
  if (!shown.empty() && shown.back() == 's') shown.pop_back();
  return culture.ParseFloat(shown).value_or(p.WaitTime());
}
bool IsEnemy(const ChessPiece* p) { return p && p->GetTeam() == kEnemy && !p->IsDead(); }

// On one line of a rook or a bishop: only there can a move open or close one.
bool Aligned(Int2 a, Int2 b) {
  return a.x == b.x || a.y == b.y || std::abs(a.x - b.x) == std::abs(a.y - b.y);
}

// An enemy still travelling to c takes whatever waits there when it lands.
bool EnemyHeadingFor(const Map& map, Int2 c) {
  for (const auto& ref : map.ChessPieces())
    if (const ChessPiece* p = ref.Get(); IsEnemy(p) && p->IsMoving() && p->Pos() == c) return true;
  return false;
}

// What the item on a cell is worth collecting: what gold and teleports pay,
// a fixed worth for the rest.
int32_t ItemWorth(const Map& map, Int2 c) {
  for (const auto& ref : map.Collectables()) {
    const Collectable* item = ref.Get();
    if (!item || item->Pos() != c) continue;
    const CollectableType kind = item->Type();
    if (kind == CollectableType::Gold || kind == CollectableType::Teleport)
      return kItem / 2 + std::min(item->Amount(), 40);
    return kind == CollectableType::None ? 0 : kItem;
  }
  return 0;
}

template <class View>
std::vector<Int2> AttackersOn(const Map& map, const View& base, Int2 target, Int2 movedTo,
                              Int2 vacated) {
  const WhatIfView<View> view{base, movedTo, vacated};
  std::vector<Int2> attackers;
  for (const auto& ref : map.ChessPieces()) {
    const ChessPiece* e = ref.Get();
    if (!IsEnemy(e) || e->Pos() == movedTo || e->Pos() == target) continue;
    Reaches reach{target};
    move_rules::GeneratePositions(view, e->Type(), e->Pos(), kEnemy, reach);
    if (reach.hit) attackers.push_back(e->Pos());
  }
  return attackers;
}

// Marks the window cells of the moves it is handed.
struct Marks {
  const OccupancyIndex& index;
  std::vector<uint8_t>& marked;
  void push_back(const Move& m) {
    if (index.InWindow(m.pos)) marked[size_t(index.CellOf(m.pos))] = 1;
  }
};

// One decision's look at the board: the opponent's occupancy index, the
// cells its pieces attack, and the king's danger.
struct Look {
  const Map& map;
  OccupancyIndex index;
  // Every cell where an enemy could take a player's piece as the board
  // stands: its moves, and a pawn's two diagonals whatever stands there.
  std::vector<uint8_t> attacked;
  const ChessPiece* king = nullptr;
  AutoMoveChooser::Danger danger;
  // An enemy lands on the king within seconds: one is on its way, or one
  // that reaches it is free to set out.
  bool urgent = false;

  explicit Look(const Map& m) : map(m) {
    index.Build(map);
    MarkAttacks();
    for (const auto& ref : map.ChessPieces())
      if (const ChessPiece* p = ref.Get();
          p && p->GetTeam() == kPlayer && p->Type() == PieceType::King)
        king = p;
    if (!king) return;
    danger.kingFound = true;
    danger.king = king->Pos();
    danger.kingFree = IsResting(*king);
    danger.attackers = AttackersAfter(king->Pos(), king->Pos(), king->Pos());
    for (const auto& ref : map.ChessPieces())
      if (const ChessPiece* p = ref.Get(); IsEnemy(p) && p->IsMoving() && p->Pos() == king->Pos())
        ++danger.hunters;
    urgent = danger.hunters > 0 || AnyFree(danger.attackers);
  }

  std::vector<Int2> AttackersAfter(Int2 target, Int2 movedTo, Int2 vacated) const {
    return AttackersOn(map, index, target, movedTo, vacated);
  }
  bool AnyFree(const std::vector<Int2>& cells) const {
    for (const auto& ref : map.ChessPieces())
      if (const ChessPiece* p = ref.Get();
          IsEnemy(p) && IsResting(*p) &&
          std::find(cells.begin(), cells.end(), p->Pos()) != cells.end())
        return true;
    return false;
  }
  void MarkAttacks() {
    attacked.assign(size_t(index.CellCount()), 0);
    Marks marks{index, attacked};
    for (const auto& ref : map.ChessPieces()) {
      const ChessPiece* e = ref.Get();
      if (!IsEnemy(e)) continue;
      if (e->Type() != PieceType::Pawn) {
        move_rules::GeneratePositions(index, e->Type(), e->Pos(), kEnemy, marks);
        continue;
      }
      for (int dx : {-1, 1}) marks.push_back({{e->Pos().x + dx, e->Pos().y - 1}, 0});  // it walks down
    }
  }
  bool Threatened(Int2 c) const { return attacked[size_t(index.CellOf(c))] != 0; }
  // The longest a free enemy would travel to cell: one that sets out for it
  // before the king's own move is under way lands there after the king, and
  // takes it unless within the king's guard. A pawn's straight step too.
  float RaceTime(Int2 cell) const {
    float longest = 0;
    for (const auto& ref : map.ChessPieces()) {
      const ChessPiece* e = ref.Get();
      if (!IsEnemy(e) || !IsResting(*e)) continue;
      Reaches reach{cell};
      move_rules::GeneratePositions(index, e->Type(), e->Pos(), kEnemy, reach);
      if (reach.hit) longest = std::max(longest, Travel(*e, e->Pos(), cell));
    }
    return longest;
  }
  // The soonest an enemy of cells could land on target, setting out when free.
  float SoonestStrike(const std::vector<Int2>& cells, Int2 target) const {
    float soonest = 1e9f;
    for (const auto& ref : map.ChessPieces())
      if (const ChessPiece* p = ref.Get();
          IsEnemy(p) && std::find(cells.begin(), cells.end(), p->Pos()) != cells.end())
        soonest = std::min(soonest,
                           SecondsToFree(*p, map.GetEngine().culture) + Travel(*p, p->Pos(), target));
    return soonest;
  }
  // Room to run from cell: the free cells around it that no enemy attacks,
  // those upward worth most, as the board stands now.
  int32_t Exits(Int2 cell, Int2 vacated) const {
    int32_t room = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const Int2 c{cell.x + dx, cell.y + dy};
        if ((dx == 0 && dy == 0) || !index.InWindow(c) || !index.IsWalkable(c)) continue;
        const CellView v = index.LookAt(c, kPlayer);
        if (c != vacated && (v.friendHere || v.enemyHere)) continue;
        if (!Threatened(c)) room += dy > 0 ? 3 : dy == 0 ? 2 : 1;
      }
    return room;
  }
};

struct Candidate {
  int32_t value = 0;
  bool rescue = false;
};

std::optional<Candidate> KingValue(const Look& look, const ChessPiece& king, Int2 to,
                                   int32_t captured, int32_t itemWorth) {
  const std::vector<Int2> reach = look.AttackersAfter(to, to, king.Pos());
  const float arrival = Travel(king, king.Pos(), to);
  const int32_t dy = to.y - king.Pos().y;
  int32_t v = itemWorth + captured + kKingClimb * dy;
  v += kExit * (look.Exits(to, king.Pos()) - look.Exits(king.Pos(), king.Pos()));
  if (to.y < kLowRows) v -= kLowRow * (kLowRows - to.y);
  const bool danger = look.danger.Any();
  const bool raced = look.RaceTime(to) > arrival + kGuardSeconds;
  if (reach.empty() && !raced) return Candidate{danger ? v + kFlee : v, danger};
  // Into reach only when staying is surer death, and only where the first
  // enemy to strike lands before the king's guard ends (and dies, or is
  // taken by the king's arrival) or after its wait, when it may run again.
  if (!look.urgent) return std::nullopt;
  const float strike = std::min(look.SoonestStrike(reach, to), raced ? look.RaceTime(to) : 1e9f);
  const bool caught =
      strike > arrival + kGuardSeconds && strike < arrival + king.WaitTime() + kReactSeconds;
  if (caught) return std::nullopt;
  return Candidate{v + kCornered - 50 * int32_t(reach.size()), false};
}

std::optional<Candidate> PieceValue(const Look& look, const ChessPiece& piece, bool threatened,
                                    Int2 to, int32_t captured, int32_t itemWorth) {
  const bool safe = look.AttackersAfter(to, to, piece.Pos()).empty();
  const int32_t dy = to.y - piece.Pos().y;
  Candidate c{itemWorth, false};
  // The king's guard: never open a line to it; take or block what reaches it.
  if (look.king) {
    const Int2 k = look.danger.king;
    const auto& now = look.danger.attackers;
    const bool onAttacker = std::find(now.begin(), now.end(), to) != now.end();
    if (Aligned(piece.Pos(), k) || Aligned(to, k) || onAttacker) {
      const size_t after = look.AttackersAfter(k, to, piece.Pos()).size();
      if (after > now.size()) return std::nullopt;
      c.value += AutoMoveChooser::kSaveTheKing * int32_t(now.size() - after);
      c.rescue = after == 0 && !now.empty() && look.danger.hunters == 0;
    }
  }
  if (!safe) {  // worth it only for a good trade
    c.value += captured - piece.Cost();
    return c;
  }
  c.value += captured;
  if (threatened) c.value += piece.Cost();
  // Keep up with the king: pieces left low are lost to the next scroll.
  if (piece.Pos().y < kScrollSafeRow + 2)
    c.value += 10 * dy;
  else if (to.y <= look.danger.king.y + 5)
    c.value += 2 * dy;
  else
    c.value -= 2 * std::abs(dy);
  if (to.y < kScrollSafeRow && piece.Pos().y >= kScrollSafeRow) c.value -= 20;
  return c;
}

}  // namespace

std::vector<Int2> AutoMoveChooser::Attackers(const Map& map, Int2 cell, Int2 vacated) {
  return AttackersAfter(map, cell, cell, vacated);
}

std::vector<Int2> AutoMoveChooser::AttackersAfter(const Map& map, Int2 target, Int2 movedTo,
                                                  Int2 vacated) {
  OccupancyIndex index;
  index.Build(map);
  return AttackersOn(map, index, target, movedTo, vacated);
}

AutoMoveChooser::Danger AutoMoveChooser::KingDanger(const Map& map) { return Look(map).danger; }

std::optional<AutoMoveChooser::Choice> AutoMoveChooser::Choose(const Map& map) {
  const Look look(map);
  std::optional<Choice> best;
  for (const auto& ref : map.ChessPieces()) {
    ChessPiece* p = ref.Get();
    if (!p || p->GetTeam() != kPlayer || !IsResting(*p)) continue;
    const bool isKing = p->Type() == PieceType::King;
    const bool threatened = !isKing && !look.AttackersAfter(p->Pos(), p->Pos(), p->Pos()).empty();
    for (const Move& m : map.GeneratePositions(*p)) {
      if (m.value > 0 && EnemyHeadingFor(map, m.pos)) continue;
      const int32_t worth = ItemWorth(map, m.pos);
      const auto c = isKing ? KingValue(look, *p, m.pos, m.value, worth)
                            : PieceValue(look, *p, threatened, m.pos, m.value, worth);
      if (!c || c->value <= 0 || (best && c->value <= best->value)) continue;
      best = Choice{Ref<ChessPiece>(p), p->Pos(), m.pos, c->value, c->rescue};
    }
  }
  return best;
}

}  // namespace eg
