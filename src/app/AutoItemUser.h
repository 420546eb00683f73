#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/AutoMoveChooser.h"
#include "types/Team.h"
#include "types/CollectableType.h"
#include "engine/Int2.h"
#include "engine/Vec3.h"

namespace eg {

class GameManager;
class Map;
class MiniShop;

// The built-in player's judgement about items. It spins the prize wheel
// when it is up, visits the shop now and then to buy a bomb when it holds
// none, else what it has bought least so far, and drags bar icons where
// they help: while the king is in danger, a bomb onto the enemies that
// reach it, a new piece into their line, a freeze onto them; else bombs
// (but the last) and freezes onto the most enemies, warmth onto the king,
// new pieces onto safe cells by the king. It only reads the game;
// AutoPlayer acts through the pointer.
class AutoItemUser {
 public:
  struct Drag {
    Vec3 from;  // the icon, in screen pixels
    Int2 to;    // the grid cell to drop it on
  };
  struct Counts {
    int32_t drags = 0;
    int32_t purchases = 0;
    int32_t spins = 0;
  };

  // The button to click for the wheel or the shop now, if any.
  std::optional<std::string> ButtonToClick(GameManager& gm);
  // While the wheel is up the board under it cannot be reached.
  static bool WheelUp(const GameManager& gm);
  // A bar icon worth using now, and where: on a cell no higher than the
  // highest row the screen shows clear of the top bar.
  std::optional<Drag> IconToUse(const Map& map, const MiniShop& bar, int32_t highestRow);
  // The bar icon that best takes the king out of danger, and where.
  std::optional<Drag> RescueToUse(const Map& map, const MiniShop& bar, int32_t highestRow,
                                  const AutoMoveChooser::Danger& danger);
  void CountDrag() { ++counts_.drags; }
  const Counts& GetCounts() const { return counts_; }

 private:
  std::optional<std::string> ShopClick(GameManager& gm);
  static std::optional<Int2> TargetFor(const Map& map, CollectableType kind, int32_t highestRow);
  static std::optional<Int2> BestSquare(const Map& map, int32_t limit, bool ownSide,
                                        int32_t highestRow);
  static std::optional<Int2> SafeCellByTheKing(const Map& map, int32_t highestRow);
  static std::optional<Int2> KingStandingStill(const Map& map, int32_t highestRow);
  struct Rescue {
    Int2 cell;
    int32_t worth = 0;
  };
  static std::optional<Rescue> RescueFor(const Map& map, CollectableType kind, int32_t highestRow,
                                         const AutoMoveChooser::Danger& danger);
  static std::optional<Int2> BlockingCell(const Map& map, int32_t highestRow,
                                          const AutoMoveChooser::Danger& danger);

  static constexpr double kShopEvery = 15;  // game seconds between visits
  static constexpr size_t kFullBar = 4;
  static constexpr int32_t kBuysAVisit = 2;
  static constexpr long kBombsKept = 1;  // for the king's danger

  Counts counts_;
  std::map<CollectableType, int32_t> bought_;
  double lastVisit_ = -1e9;
  int32_t buysThisVisit_ = 0;
};

}  // namespace eg
