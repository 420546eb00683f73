#pragma once
#include <cstdint>
#include <vector>

#include "board/MoveRules.h"
#include "board/PieceType.h"
#include "board/Team.h"
#include "platform/Int2.h"

namespace eg {

class ChessPiece;
class Map;

// The board's lists laid out on the cells of its window, for one decision
// pass. It answers the movement rules' questions exactly as the lists do (a
// friend and an enemy may share a cell, the last listed piece on a cell
// gives its capture value) without scanning every piece and item for every
// cell looked at. Pieces outside the window are listed but lie on no cell.
class OccupancyIndex {
 public:
  static constexpr int32_t kNone = -1;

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
  bool IsWalkable(Int2 c) const { return cells_[size_t(CellOf(c))].walkable; }
  CellView LookAt(Int2 c, Team team) const {
    const Cell& cell = cells_[size_t(CellOf(c))];
    CellView v;
    v.itemHere = cell.item;
    if (cell.count == 0) return v;
    v.captureValue = cell.captureValue;
    if (!cell.mixed) {
      v.friendHere = cell.team == team;
      v.enemyHere = !v.friendHere;
    } else {
      v.enemyHere = true;  // two teams share it: one of them is not ours
      v.friendHere = HasTeam(cell.head, team);
    }
    return v;
  }

  int32_t CellOf(Int2 c) const { return c.x + c.y * width_; }
  int32_t CellCount() const { return width_ * height_; }
  bool InWindow(Int2 c) const { return c.x >= 0 && c.x < width_ && c.y >= 0 && c.y < height_; }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  struct Cell {
    int32_t head = kNone;  // first entry on the cell
    int32_t count = 0;
    int32_t captureValue = 0;  // cost of the last entry
    Team team = Team::Player;  // the team of every entry, unless mixed
    bool mixed = false;
    bool item = false;
    bool walkable = false;
  };

  void ListPieces();
  size_t SlotOf(const ChessPiece& piece) const;
  bool HasTeam(int32_t entry, Team team) const;
  void Link(int32_t entry);
  void Unlink(int32_t entry);
  void Summarize(int32_t cell);
  void Relocate(int32_t entry, Int2 to);

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<Cell> cells_;
  std::vector<Entry> entries_;
  // Each listed piece's first entry, or kNone, by the piece's address: open
  // addressing at most half full, so that finding a piece is a probe or two
  // instead of a walk along the list for every piece that moves.
  std::vector<int32_t> firstOfPiece_;
};

}  // namespace eg
