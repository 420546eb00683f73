#pragma once
#include <cstdint>

#include "types/Team.h"
#include "types/CollectableType.h"
#include "engine/Int2.h"

namespace eg {

// What collecting an item asks of the game: a CollectableItem goes through
// the item bar and shop logic, a DestructibleItem is used on its cell at once.
struct ItemCollected {
  enum class Route { ItemMenu, UseOnCell };
  Route route = Route::ItemMenu;
  CollectableType type = CollectableType::None;
  Team team = Team::Player;
  Int2 cell;
  int32_t amount = 0;
};

}  // namespace eg
