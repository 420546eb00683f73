#pragma once
#include <cstdint>
#include <vector>

#include "board/MoveRules.h"
#include "types/PieceType.h"
#include "types/Team.h"
#include "engine/Int2.h"

namespace eg {

class ChessPiece;
class Map;

// The board's lists laid out on the cells of its window, for one decision
// pass. It answers the movement rules' questions exactly as the lists do (a
// friend and an enemy may share a cell, the last listed piece on a cell
// gives its capture value) without scanning every piece and item for every
// cell looked at. Pieces outside the window are listed but lie on no cell.
//
// The window is kept with a border two cells wide marked off the board, so
// that its own move generator steps from cell to cell by a fixed offset and
// never checks bounds: a ray stops on the first border cell, and no leap
// goes further than two.
class OccupancyIndex {
 public:
  static constexpr int32_t kNone = -1;
  static constexpr int32_t kBorder = 2;

  // One live entry of the board's piece list, in list order.
  struct Entry {
    const ChessPiece* piece = nullptr;
    Int2 pos;
    Team team = Team::Player;
    int32_t cost = 0;
    PieceType type = PieceType::Pawn;
    int32_t next = kNone;         // the next entry on the same cell, in list order
    int32_t nextOfPiece = kNone;  // the piece's next entry, should it be listed twice
  };

  // Reads the board afresh; the buffers are kept from pass to pass.
  void Build(const Map& map);
  // Moves every entry of piece to the piece's current pos, appending the
  // window cells it left and entered to changed. Answers whether it is listed.
  bool Follow(const ChessPiece& piece, std::vector<int32_t>& changed);
  // The first entry of piece, or kNone when the board does not list it.
  int32_t EntryOf(const ChessPiece& piece) const;

  // The view the movement rules run on.
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsWalkable(Int2 c) const { return (flags_[size_t(CellOf(c))] & kUnwalkable) == 0; }
  CellView LookAt(Int2 c, Team team) const;

  // Cells are numbered over the bordered window; only window cells are
  // ever handed out.
  int32_t CellOf(Int2 c) const { return (c.x + kBorder) + (c.y + kBorder) * stride_; }
  Int2 PosOf(int32_t cell) const { return {cell % stride_ - kBorder, cell / stride_ - kBorder}; }
  int32_t CellCount() const { return stride_ * (height_ + 2 * kBorder); }
  bool InWindow(Int2 c) const { return c.x >= 0 && c.x < width_ && c.y >= 0 && c.y < height_; }
  const std::vector<Entry>& Entries() const { return entries_; }

  // The moves of a piece of type and team at origin, in the movement rules'
  // order: out.Look(cell) for every cell the rules look at, then
  // out.Push(cell, value) for each move found there.
  template <class Out>
  void GenerateMoves(PieceType type, Int2 origin, Team team, Out& out) const;

 private:
  // What lies on a cell, one bit each.
  enum : uint8_t {
    kOff = 1,             // the border
    kUnwalkable = 2,      // the border, or a tile nobody may enter
    kItem = 4,
    kPlayerHere = 8,
    kOpponentHere = 16,
    kOtherHere = 32,      // a team that is neither
    kPieceHere = kPlayerHere | kOpponentHere | kOtherHere,
  };

  static uint8_t TeamBit(Team team) {
    return team == Team::Player ? kPlayerHere : team == Team::Opponent ? kOpponentHere : kOtherHere;
  }

  // Inlined into the generator: a call per ray cost as much as its cells.
  template <class Out>
  [[gnu::always_inline]] inline void Ray(int32_t cell, int32_t step, int n, uint8_t friendBit, Out& out) const;
  template <class Out>
  [[gnu::always_inline]] inline void PawnStep(int32_t cell, int32_t step, uint8_t friendBit, bool attack, Out& out) const;
  template <class Out>
  void GenerateOnView(PieceType type, Int2 origin, Team team, Out& out) const;
  int32_t Step(move_rules::Direction d) const { return d.dx + d.dy * stride_; }

  void ReadTiles(const Map& map);
  void ListPieces();
  size_t SlotOf(const ChessPiece& piece) const;
  bool HasTeam(int32_t entry, Team team) const;
  bool HasOtherTeam(int32_t entry, Team team) const;
  void Link(int32_t entry);
  void Unlink(int32_t entry);
  void Summarize(int32_t cell);
  void Relocate(int32_t entry, Int2 to);

  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t stride_ = 2 * kBorder;
  // Per bordered cell: what lies on it, the cost of its last entry, its first entry.
  std::vector<uint8_t> flags_;
  std::vector<int32_t> captureValue_;
  std::vector<int32_t> head_;
  std::vector<Entry> entries_;
  // Each listed piece's first entry, or kNone, by the piece's address: open
  // addressing at most half full, so that finding a piece is a probe or two
  // instead of a walk along the list for every piece that moves.
  std::vector<int32_t> firstOfPiece_;
};

// One ray of at most n cells, as the rules' SimpleMoves walks it.
template <class Out>
void OccupancyIndex::Ray(int32_t cell, int32_t step, int n, uint8_t friendBit, Out& out) const {
  const uint8_t enemyBits = kPieceHere & ~friendBit;
  int32_t c = cell + step;
  for (int i = 0; i < n; ++i, c += step) {
    const uint8_t f = flags_[size_t(c)];
    if (f & kUnwalkable) return;
    out.Look(c);
    if (f & friendBit) return;
    if (f & enemyBits) {
      out.Push(c, captureValue_[size_t(c)]);
      return;
    }
    out.Push(c, 0);
    if (f & kItem) return;
  }
}

// A pawn step, as the rules' OnlyAttackMove takes it: on any cell of the window.
template <class Out>
void OccupancyIndex::PawnStep(int32_t cell, int32_t step, uint8_t friendBit, bool attack,
                              Out& out) const {
  const int32_t c = cell + step;
  const uint8_t f = flags_[size_t(c)];
  if (f & kOff) return;
  out.Look(c);
  if (f & friendBit) return;
  if (f & kPieceHere) {
    if (attack) out.Push(c, captureValue_[size_t(c)]);
    return;
  }
  if ((f & kItem) || !attack) out.Push(c, 0);
}

template <class Out>
void OccupancyIndex::GenerateMoves(PieceType type, Int2 origin, Team team, Out& out) const {
  // A piece above the window may step into it, and a team of its own needs
  // its own notion of a friend: both go the rules' own way.
  if (!InWindow(origin) || (team != Team::Player && team != Team::Opponent)) {
    GenerateOnView(type, origin, team, out);
    return;
  }
  using namespace move_rules;
  const int32_t cell = CellOf(origin);
  const uint8_t friendBit = TeamBit(team);
  switch (type) {
    case PieceType::Pawn: {
      const int32_t up = team == Team::Opponent ? -stride_ : stride_;
      PawnStep(cell, up + 1, friendBit, true, out);
      PawnStep(cell, up - 1, friendBit, true, out);
      PawnStep(cell, up, friendBit, false, out);
      return;
    }
    case PieceType::Rook:
      for (Direction d : kRook) Ray(cell, Step(d), kRayLength, friendBit, out);
      return;
    case PieceType::Knight:
      for (Direction d : kKnight) Ray(cell, Step(d), 1, friendBit, out);
      return;
    case PieceType::Bishop:
      for (Direction d : kBishop) Ray(cell, Step(d), kRayLength, friendBit, out);
      return;
    case PieceType::Queen:
    case PieceType::King:
    case PieceType::Amazon: {
      const int n = type == PieceType::King ? 1 : kRayLength;
      for (Direction d : kBishop) Ray(cell, Step(d), n, friendBit, out);
      for (Direction d : kRook) Ray(cell, Step(d), n, friendBit, out);
      if (type == PieceType::Amazon)
        for (Direction d : kKnight) Ray(cell, Step(d), 1, friendBit, out);
      return;
    }
    case PieceType::Elephant:
      for (Direction d : kElephant) Ray(cell, Step(d), 1, friendBit, out);
      return;
    default:
      return;  // a code without a kind has no moves
  }
}

// The rules themselves on this view, each cell looked at and each move
// handed on by its cell number.
template <class Out>
void OccupancyIndex::GenerateOnView(PieceType type, Int2 origin, Team team, Out& out) const {
  struct LookingView {
    const OccupancyIndex& index;
    Out& out;
    int Width() const { return index.Width(); }
    int Height() const { return index.Height(); }
    bool IsWalkable(Int2 c) const { return index.IsWalkable(c); }
    CellView LookAt(Int2 c, Team t) const {
      out.Look(index.CellOf(c));
      return index.LookAt(c, t);
    }
  };
  struct Pushing {
    const OccupancyIndex& index;
    Out& out;
    void push_back(const Move& m) { out.Push(index.CellOf(m.pos), m.value); }
  };
  Pushing pushing{*this, out};
  move_rules::GeneratePositions(LookingView{*this, out}, type, origin, team, pushing);
}

}  // namespace eg
