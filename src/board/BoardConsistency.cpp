// The rules the board's lists and grid keep between frames.
#include "board/BoardConsistency.h"

#include <algorithm>
#include <vector>

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "items/Collectable.h"
#include "engine/SceneObject.h"

namespace eg {

namespace {
template <class T>
bool HasTwice(std::vector<const T*> list) {
  std::erase(list, nullptr);
  std::sort(list.begin(), list.end());
  return std::adjacent_find(list.begin(), list.end()) != list.end();
}

template <class T>
std::vector<const T*> Identities(const std::vector<Ref<T>>& list) {
  std::vector<const T*> raw;
  for (const auto& ref : list) raw.push_back(ref.Raw());
  return raw;
}
}  // namespace

std::string BoardConsistency::FirstFault(const Map& map) {
  if (HasTwice(Identities(map.ChessPieces()))) return "a piece is listed twice";
  if (HasTwice(Identities(map.Collectables()))) return "an item is listed twice";
  for (const auto& ref : map.ChessPieces())
    if (const ChessPiece* p = ref.Get(); p && (p->IsDead() || !p->Object().ActiveFlag()))
      return "a listed piece has died but is still there";
  const std::vector<Tile*>& tiles = map.Tiles();
  if (!tiles.empty() && tiles.size() != size_t(map.width * map.height))
    return "the tile grid does not cover the window";
  if (HasTwice(std::vector<const Tile*>(tiles.begin(), tiles.end())))
    return "a tile stands on two cells";
  return {};
}

}  // namespace eg
