#include "ai/AttackMap.h"

#include "ai/OccupancyIndex.h"

namespace eg {

namespace {

// The cells the move rules look at, each one a cell the piece reaches:
// a ray looks up to the first piece or item on it and no further.
struct Reach {
  std::vector<int32_t>& cells;
  void Look(int32_t cell) { cells.push_back(cell); }
  void Push(int32_t, int32_t) {}
};

}  // namespace

void AttackMap::Refresh(const OccupancyIndex& index) {
  width_ = index.Width();
  attacked_.assign(size_t(index.Width()) * size_t(index.Height()), 0);
  for (const OccupancyIndex::Entry& e : index.Entries()) {
    if (e.team == threatened_) continue;
    if (e.type == PieceType::Pawn) {
      const int32_t forward = e.team == Team::Opponent ? -1 : 1;
      Mark(index, {e.pos.x - 1, e.pos.y + forward});
      Mark(index, {e.pos.x + 1, e.pos.y + forward});
      continue;
    }
    looked_.clear();
    Reach reach{looked_};
    index.GenerateMoves(e.type, e.pos, e.team, reach);
    for (int32_t cell : looked_) Mark(index, index.PosOf(cell));
  }
  cells_.clear();
  for (int32_t y = 0; y < index.Height(); ++y)
    for (int32_t x = 0; x < width_; ++x)
      if (At({x, y})) cells_.push_back({x, y});
}

// Only a cell a piece could stand on counts.
void AttackMap::Mark(const OccupancyIndex& index, Int2 cell) {
  if (!index.InWindow(cell) || !index.IsWalkable(cell)) return;
  attacked_[size_t(cell.x + cell.y * width_)] = 1;
}

bool AttackMap::At(Int2 cell) const {
  if (cell.x < 0 || cell.x >= width_ || cell.y < 0) return false;
  const size_t i = size_t(cell.x + cell.y * width_);
  return i < attacked_.size() && attacked_[i] != 0;
}

}  // namespace eg
