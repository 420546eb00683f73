#pragma once
#include <cstdint>
#include <vector>

#include "board/Move.h"
#include "types/Team.h"

namespace eg {

class OccupancyIndex;

// How many moves of the other side end on each cell of the window, a cell
// that two moves reach counting twice: the move lists of every piece not of
// the threatened side, summed up. The opponent weighs its moves against the
// player's threats; the threat view shows the player the opponent's. When
// cells change, only the pieces that looked at one of them are listed
// again, since no other piece's list can have changed.
class ThreatMap {
 public:
  explicit ThreatMap(Team threatened = Team::Opponent) : threatened_(threatened) {}

  // Forgets everything: the next Refresh lists every player's piece.
  void Reset();
  // Window cells whose contents changed since the last Refresh.
  std::vector<int32_t>& Touched() { return touched_; }
  void Refresh(const OccupancyIndex& index);
  int32_t At(int32_t cell) const { return counts_[size_t(cell)]; }

  // A looked-at cell that is also one of the mover's moves.
  static constexpr int32_t kTargetMark = int32_t(1) << 30;

 private:
  // One of the player's pieces and the cells its last move list looked at.
  struct Mover {
    int32_t entry = 0;  // in the index's entries
    std::vector<int32_t> looked;  // each with kTargetMark where it moves to
  };

  void ListAll(const OccupancyIndex& index);
  void List(const OccupancyIndex& index, size_t mover);
  void Unlist(size_t mover);
  uint64_t& WatchWord(int32_t cell, size_t mover) {
    return watchers_[size_t(cell) * words_ + mover / 64];
  }

  Team threatened_;
  bool valid_ = false;
  size_t moverCount_ = 0;
  size_t words_ = 0;  // bit words per cell, one bit per mover
  std::vector<Mover> movers_;  // never shrunk, so their buffers stay
  std::vector<int32_t> counts_;
  std::vector<uint64_t> watchers_;  // per cell: the movers that looked at it
  std::vector<uint64_t> dirty_;
  std::vector<int32_t> touched_;
};

}  // namespace eg
