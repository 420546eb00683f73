// How the run receives and uses items: charging, the bar, every effect.
#pragma once
#include <cstdint>

#include "types/Team.h"
#include "types/CollectableType.h"
#include "engine/Int2.h"
#include "engine/Int3.h"

namespace eg {

class GameManager;

// The game manager's item rules, kept apart from the rest of the run. Every
// item the player gets comes in through AddItemToMenu; every use goes out
// through one of the two UseItem forms.
class ItemUse {
 public:
  // A player's piece made from an item moves and waits this long.
  static constexpr float kPieceTimes = 0.8f;

  explicit ItemUse(GameManager& gm) : gm_(gm) {}

  // Charges the price (DarkPoints for Gold, else WhitePoints), then applies
  // the kinds that act at once or puts the item into the bar.
  void AddItemToMenu(CollectableType type, int32_t cost, int32_t amount);
  // A bar item dropped on a world cell: true when it was used.
  bool UseItem(CollectableType type, Int3 worldCell, int32_t amount);
  void UseItem(CollectableType type, Team team, Int2 cell, int32_t amount);

 private:
  bool PlacePiece(CollectableType type, Int3 worldCell);
  bool UseAtOnce(CollectableType type, Team team, Int2 cell, int32_t amount);
  void UseOnSquare(CollectableType type, Team team, Int2 cell);
  void PlaySound(CollectableType type, Int2 cell);

  GameManager& gm_;
};

}  // namespace eg
