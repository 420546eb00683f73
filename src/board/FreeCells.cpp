// The free cells where new pieces and items go.
#include "board/FreeCells.h"

#include <vector>

#include "board/BoardLists.h"
#include "board/ChessPiece.h"
#include "board/GridCells.h"
#include "items/Collectable.h"
#include "engine/Random.h"

namespace eg {

namespace {
// Looks for cells where no listed piece or item stands. Occupancy is read from the board's lists
// on each call, so there is no cache to keep in step. Both searches first gather the taken cells
// in a set, then test candidates against it.
constexpr int kRandomDraws = 26;
}  // namespace

bool FreeCells::IsFree(Int2 c) const {
  for (const auto& ref : lists_.ChessPieces())
    if (const ChessPiece* p = ref.Get(); p && p->Pos() == c) return false;
  for (const auto& ref : lists_.Collectables())
    if (const Collectable* item = ref.Get(); item && item->Pos() == c) return false;
  return true;
}

std::unordered_set<Int2> FreeCells::Taken() const {
  std::vector<Int2> taken;
  for (const auto& ref : lists_.ChessPieces())
    if (const ChessPiece* p = ref.Get()) taken.push_back(p->Pos());
  for (const auto& ref : lists_.Collectables())
    if (const Collectable* item = ref.Get()) taken.push_back(item->Pos());
  return {taken.begin(), taken.end()};
}

Int2 FreeCells::FirstFromTheTop() const {
  const std::unordered_set<Int2> taken = Taken();
  Int2 c{0, size_.y - 1};
  while (taken.count(c)) {
    ++c.x;
    if (c.x >= size_.x) {
      c.x = 0;
      --c.y;
      // On a board 21 rows high the scan covers rows 20 down to 17; stepping to 16 ends it.
      if (c.y < kLowestSpawnRow) return kNoCell;
    }
  }
  return c;
}

Int2 FreeCells::RandomNearTheTop(Random& random) const {
  const std::unordered_set<Int2> taken = Taken();
  for (int draw = 0; draw < kRandomDraws; ++draw) {
    // Both bounds can be drawn: a 6 by 21 board gives x 0 to 4 and y 17 to 19.
    const int32_t x = random.Between(0, size_.x - 2);
    const int32_t y = random.Between(size_.y - 4, size_.y - 2);
    if (!taken.count({x, y})) return {x, y};
  }
  return kNoCell;
}

}  // namespace eg
