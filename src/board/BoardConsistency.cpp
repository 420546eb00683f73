// The rules the board's lists and grid keep between frames.
#include "board/BoardConsistency.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "board/BoardLists.h"
#include "board/ChessPiece.h"
#include "board/TileGrid.h"
#include "items/Collectable.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace eg {

namespace {
// Works on its own copy, because sorting would disturb the caller's order. Nulls go first, so that
// two empty entries do not count as a repeat; sorting then puts equal pointers side by side: {b,
// null, a, b} becomes {a, b, b}, which is true.
template <class T>
bool HasTwice(std::vector<const T*> list) {
  std::erase(list, nullptr);
  std::sort(list.begin(), list.end());
  return std::adjacent_find(list.begin(), list.end()) != list.end();
}

// The pointers serve only to be compared and are not followed, so an entry whose object is gone
// does no harm.
template <class T>
std::vector<const T*> Identities(const std::vector<Ref<T>>& list) {
  std::vector<const T*> raw;
  for (const auto& ref : list) raw.push_back(ref.Raw());
  return raw;
}
}  // namespace

std::string BoardConsistency::FirstFault(const BoardLists& lists, const TileGrid& grid,
                                         Int2 size) {
  if (HasTwice(Identities(lists.ChessPieces()))) return "a piece is listed twice";
  if (HasTwice(Identities(lists.Collectables()))) return "an item is listed twice";
  for (const auto& ref : lists.ChessPieces())
    if (const ChessPiece* p = ref.Get(); p && (p->IsDead() || !p->Object().ActiveFlag()))
      return "a listed piece has died but is still there";
  const std::vector<Tile*>& tiles = grid.All();
  // An empty grid passes; otherwise an 8 by 21 window needs exactly 168 entries.
  if (!tiles.empty() && tiles.size() != size_t(size.x * size.y))
    return "the tile grid does not cover the window";
  if (HasTwice(std::vector<const Tile*>(tiles.begin(), tiles.end())))
    return "a tile stands on two cells";
  return {};
}

void BoardConsistency::Check(const BoardLists& lists, const TileGrid& tiles, Int2 size, Log& log) {
  const std::string fault = FirstFault(lists, tiles, size);
  if (fault.empty()) return;
  log.Write("board: " + fault);
  // A string literal is never null, so its negation is false and the assert fires whenever it is
  // reached. With NDEBUG it vanishes and only the log line remains.
  assert(!"the board's lists and grid hold together");
}

}  // namespace eg
