// The free cells where new pieces and items go.
#pragma once
#include <unordered_set>

#include "engine/Int2.h"

namespace eg {

class BoardLists;
class Random;

// Free cells for new pieces and items. A cell is free when no listed piece
// and no listed item stands on it; cells keep no record of their own.
class FreeCells {
 public:
  FreeCells(const BoardLists& lists, Int2 size) : lists_(lists), size_(size) {}

  // The board's window, columns by rows.
  Int2 Size() const { return size_; }
  bool IsFree(Int2 cell) const;
  // The first free cell from the top row's left, row by row down to the
  // lowest spawn row; kNoCell when they are all taken.
  Int2 FirstFromTheTop() const;
  // A random free cell of the three rows under the top one, never in the
  // last column; kNoCell when 26 draws all find a taken cell.
  Int2 RandomNearTheTop(Random& random) const;

 private:
  std::unordered_set<Int2> Taken() const;

  const BoardLists& lists_;
  Int2 size_;
};

}  // namespace eg
