/*
 * Keeps three linked records of the board: flag bits per cell, a chain of entries per cell, and a
 * hash table from a piece to its entries. Build fills them in order, tiles first because they
 * reset the flags that pieces and items then add to. During a pass, Follow finds a moved piece
 * through the table and relocates its entries, and each relinking recomputes the cell's bits and
 * capture value, so later lookups see the move.
 */
#include "ai/OccupancyIndex.h"

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "items/Collectable.h"

namespace eg {

void OccupancyIndex::Build(const Map& map) {
  width_ = map.Width();
  height_ = map.Height();
  stride_ = width_ + 2 * kBorder;
  ReadTiles(map);
  captureValue_.resize(size_t(CellCount()));  // read only where a piece stands
  head_.assign(size_t(CellCount()), kNone);

  entries_.clear();
  for (const auto& ref : map.ChessPieces())
    if (const ChessPiece* p = ref.Get())
      entries_.push_back({p, p->Pos(), p->GetTeam(), p->Cost(), p->Type(), kNone});
  // Backwards, so that linking at the head leaves every cell in list order;
  // the first linked is the last listed, whose cost a capture takes.
  for (size_t i = entries_.size(); i-- > 0;) {
    Entry& e = entries_[i];
    if (!InWindow(e.pos)) continue;
    const size_t c = size_t(CellOf(e.pos));
    // An empty head means this is the last listed piece here. With entries 2 and 5 on one cell, 5
    // comes first and sets the value, then 2 goes in front, giving the chain 2, 5.
    if (head_[c] == kNone) captureValue_[c] = e.cost;
    e.next = head_[c];
    head_[c] = int32_t(i);
    flags_[c] |= TeamBit(e.team);
  }
  ListPieces();

  for (const auto& ref : map.Collectables())
    if (const Collectable* item = ref.Get(); item && InWindow(item->Pos()))
      flags_[size_t(CellOf(item->Pos()))] |= kItem;
}

// The border is off the board; a cell without a tile is not walkable.
void OccupancyIndex::ReadTiles(const Map& map) {
  flags_.assign(size_t(CellCount()), kOff | kUnwalkable);
  const std::vector<Tile*>& tiles = map.Tiles();
  const bool laidOut = tiles.size() == size_t(width_) * size_t(height_);
  for (int32_t y = 0; y < height_; ++y) {
    uint8_t* row = &flags_[size_t(CellOf({0, y}))];
    for (int32_t x = 0; x < width_; ++x) {
      const Tile* t = laidOut ? tiles[size_t(x + y * width_)] : map.TileAt(x, y);
      row[x] = t && t->IsWalkable() ? 0 : kUnwalkable;
    }
  }
}

CellView OccupancyIndex::LookAt(Int2 c, Team team) const {
  const int32_t cell = CellOf(c);
  const uint8_t f = flags_[size_t(cell)];
  CellView v;
  v.itemHere = (f & kItem) != 0;
  // The capture value must not be read without a piece bit: Build does not clear it, so it may
  // still hold a cost from an earlier pass.
  if ((f & kPieceHere) == 0) return v;
  v.captureValue = captureValue_[size_t(cell)];
  // These two teams have a bit each, so the flags answer alone. All other teams share one bit,
  // which cannot tell them apart, so the chain is walked.
  if (team == Team::Player || team == Team::Opponent) {
    const uint8_t friendBit = TeamBit(team);
    v.friendHere = (f & friendBit) != 0;
    v.enemyHere = (f & kPieceHere & ~friendBit) != 0;
  } else {
    v.friendHere = HasTeam(head_[size_t(cell)], team);
    v.enemyHere = HasOtherTeam(head_[size_t(cell)], team);
  }
  return v;
}

// Backwards too, so that each piece's entries chain in list order.
void OccupancyIndex::ListPieces() {
  // A power of two lets SlotOf wrap with a mask, and twice the entries keeps empty slots for its
  // probe to stop at: 20 entries need 40, so the capacity becomes 64.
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
  // Relocating changes only the cell chains, never nextOfPiece, so this walk stays valid while
  // entries move.
  for (int32_t i = first; i != kNone; i = entries_[size_t(i)].nextOfPiece) {
    const Int2 from = entries_[size_t(i)].pos;
    if (from == piece.Pos()) continue;
    Relocate(i, piece.Pos());
    if (InWindow(from)) changed.push_back(CellOf(from));
    if (InWindow(piece.Pos())) changed.push_back(CellOf(piece.Pos()));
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

bool OccupancyIndex::HasOtherTeam(int32_t entry, Team team) const {
  for (int32_t i = entry; i != kNone; i = entries_[size_t(i)].next)
    if (entries_[size_t(i)].team != team) return true;
  return false;
}

// Rebuilds the team bits and capture value from the chain, leaving the tile and item bits alone.
// The last entry overwrites the cost of those before it, and an empty chain leaves zero.
void OccupancyIndex::Summarize(int32_t c) {
  uint8_t& f = flags_[size_t(c)];
  f &= uint8_t(~kPieceHere);
  captureValue_[size_t(c)] = 0;
  for (int32_t i = head_[size_t(c)]; i != kNone; i = entries_[size_t(i)].next) {
    const Entry& e = entries_[size_t(i)];
    f |= TeamBit(e.team);
    captureValue_[size_t(c)] = e.cost;
  }
}

// The entry must be linked on the cell its pos names: the search has no check for the end of the
// chain.
void OccupancyIndex::Unlink(int32_t entry) {
  Entry& e = entries_[size_t(entry)];
  const int32_t c = CellOf(e.pos);
  int32_t* link = &head_[size_t(c)];
  while (*link != entry) link = &entries_[size_t(*link)].next;
  *link = e.next;
  e.next = kNone;
  Summarize(c);
}

void OccupancyIndex::Link(int32_t entry) {
  Entry& e = entries_[size_t(entry)];
  const int32_t c = CellOf(e.pos);
  // Entry numbers follow list order, so inserting by number keeps the last listed piece last: 4
  // put into the chain 2, 7 gives 2, 4, 7.
  int32_t* link = &head_[size_t(c)];
  while (*link != kNone && *link < entry) link = &entries_[size_t(*link)].next;
  e.next = *link;
  *link = entry;
  Summarize(c);
}

void OccupancyIndex::Relocate(int32_t entry, Int2 to) {
  // Unlinking finds the old cell through pos, so it must come before pos changes, and linking
  // after. A position outside the window has no chain and is only stored.
  if (InWindow(entries_[size_t(entry)].pos)) Unlink(entry);
  entries_[size_t(entry)].pos = to;
  if (InWindow(to)) Link(entry);
}

}  // namespace eg
