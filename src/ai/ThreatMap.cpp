#include "ai/ThreatMap.h"

#include <bit>

#include "ai/OccupancyIndex.h"

namespace eg {

namespace {

// Notes every cell the rules look at, and that the mover watches it, and
// counts each move as the rules find it: a move is always on the cell just
// looked at, which is marked as one of the mover's targets.
struct TargetCount {
  std::vector<int32_t>& looked;
  std::vector<int32_t>& counts;
  uint64_t* watchWords;  // the mover's word of the first cell
  size_t words;
  uint64_t bit;

  [[gnu::always_inline]] void Look(int32_t cell) {
    looked.push_back(cell);
    watchWords[size_t(cell) * words] |= bit;
  }
  [[gnu::always_inline]] void Push(int32_t cell, int32_t) {
    looked.back() |= ThreatMap::kTargetMark;
    ++counts[size_t(cell)];
  }
};

}  // namespace

void ThreatMap::Reset() {
  valid_ = false;
  touched_.clear();
}

void ThreatMap::Refresh(const OccupancyIndex& index) {
  if (!valid_) {
    ListAll(index);
    return;
  }
  if (touched_.empty()) return;
  dirty_.assign(words_, 0);
  for (int32_t cell : touched_)
    for (size_t w = 0; w < words_; ++w) dirty_[w] |= watchers_[size_t(cell) * words_ + w];
  touched_.clear();
  for (size_t w = 0; w < words_; ++w)
    for (uint64_t bits = dirty_[w]; bits != 0; bits &= bits - 1) {
      const size_t mover = w * 64 + size_t(std::countr_zero(bits));
      Unlist(mover);
      List(index, mover);
    }
}

void ThreatMap::ListAll(const OccupancyIndex& index) {
  const auto& entries = index.Entries();
  moverCount_ = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].team == threatened_) continue;
    if (movers_.size() <= moverCount_) movers_.resize(moverCount_ + 1);
    movers_[moverCount_++].entry = int32_t(i);
  }
  words_ = (moverCount_ + 63) / 64;
  counts_.assign(size_t(index.CellCount()), 0);
  watchers_.assign(size_t(index.CellCount()) * words_, 0);
  for (size_t m = 0; m < moverCount_; ++m) List(index, m);
  touched_.clear();
  valid_ = true;
}

void ThreatMap::List(const OccupancyIndex& index, size_t mover) {
  Mover& m = movers_[mover];
  const OccupancyIndex::Entry& e = index.Entries()[size_t(m.entry)];
  m.looked.clear();
  TargetCount count{m.looked, counts_, &WatchWord(0, mover), words_, uint64_t(1) << (mover % 64)};
  index.GenerateMoves(e.type, e.pos, e.team, count);
}

void ThreatMap::Unlist(size_t mover) {
  Mover& m = movers_[mover];
  const uint64_t keep = ~(uint64_t(1) << (mover % 64));
  for (int32_t looked : m.looked) {
    const int32_t cell = looked & ~kTargetMark;
    if (looked & kTargetMark) --counts_[size_t(cell)];
    WatchWord(cell, mover) &= keep;
  }
}

}  // namespace eg
