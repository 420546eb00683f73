// How the run receives and uses items: charging, the bar, every effect.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "types/Team.h"
#include "types/CollectableType.h"
#include "engine/Audio.h"
#include "engine/Int2.h"
#include "engine/Int3.h"

namespace eg {

class Behaviour;
class Currencies;
class PauseState;
struct GameParts;
struct ItemCollected;

// The run's item rules. Every item the player gets comes in through
// AddItemToMenu; every use goes out through one of the two UseItem forms.
class ItemUse {
 public:
  // A player's piece made from an item moves and waits this long.
  static constexpr float kPieceTimes = 0.8f;

  // icons: the bar's icon of each kind; clips: the sounds of the effects.
  ItemUse(Behaviour& host, const GameParts& parts, Currencies& currencies, PauseState& pause,
          const std::vector<std::string>& icons, const std::vector<SoundClip>& clips)
      : host_(host), parts_(parts), currencies_(currencies), pause_(pause), icons_(icons),
        clips_(clips) {}

  // Charges the price (DarkPoints for Gold, else WhitePoints), then applies
  // the kinds that act at once or puts the item into the bar.
  void AddItemToMenu(CollectableType type, int32_t cost, int32_t amount);
  // A bar item dropped on a world cell: true when it was used.
  bool UseItem(CollectableType type, Int3 worldCell, int32_t amount);
  void UseItem(CollectableType type, Team team, Int2 cell, int32_t amount);
  // An item collected on the board: to the bar, or used on its cell, with
  // what it paid announced there.
  void Receive(const ItemCollected& item);

 private:
  bool PlacePiece(CollectableType type, Int3 worldCell);
  bool UseAtOnce(CollectableType type, Team team, Int2 cell, int32_t amount);
  void UseOnSquare(CollectableType type, Team team, Int2 cell);
  void PlaySound(CollectableType type, Int2 cell);

  Behaviour& host_;
  const GameParts& parts_;
  Currencies& currencies_;
  PauseState& pause_;
  const std::vector<std::string>& icons_;
  const std::vector<SoundClip>& clips_;
};

}  // namespace eg
