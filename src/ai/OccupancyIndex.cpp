#include "ai/OccupancyIndex.h"

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "items/Collectable.h"

namespace eg {

void OccupancyIndex::Build(const Map& map) {
  width_ = map.width;
  height_ = map.height;
  cells_.assign(size_t(CellCount()), Cell{});
  for (int32_t y = 0; y < height_; ++y)
    for (int32_t x = 0; x < width_; ++x) {
      const Tile* t = map.TileAt(x, y);
      cells_[size_t(CellOf({x, y}))].walkable = t && t->IsWalkable;
    }

  entries_.clear();
  for (const auto& ref : map.ChessPieces())
    if (const ChessPiece* p = ref.Get())
      entries_.push_back({p, p->Pos, p->Team(), p->Cost(), p->Type(), kNone});
  // Backwards, so that linking at the head leaves every cell in list order.
  for (size_t i = entries_.size(); i-- > 0;) {
    Entry& e = entries_[i];
    if (!InWindow(e.pos)) continue;
    Cell& cell = cells_[size_t(CellOf(e.pos))];
    e.next = cell.head;
    cell.head = int32_t(i);
  }
  for (int32_t c = 0; c < CellCount(); ++c)
    if (cells_[size_t(c)].head != kNone) Summarize(c);
  ListPieces();

  for (const auto& ref : map.Collectables())
    if (const Collectable* item = ref.Get(); item && InWindow(item->Pos))
      cells_[size_t(CellOf(item->Pos))].item = true;
}

// Backwards too, so that each piece's entries chain in list order.
void OccupancyIndex::ListPieces() {
  size_t capacity = 16;
  while (capacity < 2 * entries_.size()) capacity *= 2;
  firstOfPiece_.assign(capacity, kNone);
  for (size_t i = entries_.size(); i-- > 0;) {
    int32_t& first = firstOfPiece_[SlotOf(*entries_[i].piece)];
    entries_[i].nextOfPiece = first;
    first = int32_t(i);
  }
}

// The slot that holds piece's first entry, or the empty one where it would go.
size_t OccupancyIndex::SlotOf(const ChessPiece& piece) const {
  const size_t mask = firstOfPiece_.size() - 1;
  // Fibonacci hashing: the address's low bits are alike for every piece.
  size_t slot = size_t((uint64_t(reinterpret_cast<uintptr_t>(&piece)) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (firstOfPiece_[slot] != kNone && entries_[size_t(firstOfPiece_[slot])].piece != &piece)
    slot = (slot + 1) & mask;
  return slot;
}

bool OccupancyIndex::Follow(const ChessPiece& piece, std::vector<int32_t>& changed) {
  const int32_t first = EntryOf(piece);
  if (first == kNone) return false;
  for (int32_t i = first; i != kNone; i = entries_[size_t(i)].nextOfPiece) {
    const Int2 from = entries_[size_t(i)].pos;
    if (from == piece.Pos) continue;
    Relocate(i, piece.Pos);
    if (InWindow(from)) changed.push_back(CellOf(from));
    if (InWindow(piece.Pos)) changed.push_back(CellOf(piece.Pos));
  }
  return true;
}

int32_t OccupancyIndex::EntryOf(const ChessPiece& piece) const {
  if (firstOfPiece_.empty()) return kNone;
  return firstOfPiece_[SlotOf(piece)];
}

bool OccupancyIndex::HasTeam(int32_t entry, Team team) const {
  for (int32_t i = entry; i != kNone; i = entries_[size_t(i)].next)
    if (entries_[size_t(i)].team == team) return true;
  return false;
}

void OccupancyIndex::Summarize(int32_t c) {
  Cell& cell = cells_[size_t(c)];
  cell.count = 0;
  cell.captureValue = 0;
  cell.mixed = false;
  for (int32_t i = cell.head; i != kNone; i = entries_[size_t(i)].next) {
    const Entry& e = entries_[size_t(i)];
    if (cell.count == 0) cell.team = e.team;
    else if (e.team != cell.team) cell.mixed = true;
    ++cell.count;
    cell.captureValue = e.cost;
  }
}

void OccupancyIndex::Unlink(int32_t entry) {
  Entry& e = entries_[size_t(entry)];
  const int32_t c = CellOf(e.pos);
  int32_t* link = &cells_[size_t(c)].head;
  while (*link != entry) link = &entries_[size_t(*link)].next;
  *link = e.next;
  e.next = kNone;
  Summarize(c);
}

void OccupancyIndex::Link(int32_t entry) {
  Entry& e = entries_[size_t(entry)];
  const int32_t c = CellOf(e.pos);
  int32_t* link = &cells_[size_t(c)].head;
  while (*link != kNone && *link < entry) link = &entries_[size_t(*link)].next;
  e.next = *link;
  *link = entry;
  Summarize(c);
}

void OccupancyIndex::Relocate(int32_t entry, Int2 to) {
  if (InWindow(entries_[size_t(entry)].pos)) Unlink(entry);
  entries_[size_t(entry)].pos = to;
  if (InWindow(to)) Link(entry);
}

}  // namespace eg
