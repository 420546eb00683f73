// Where a dragged item icon would act, and on what.
#pragma once
#include <cstdint>
#include <vector>

#include "types/CollectableType.h"
#include "engine/Behaviour.h"
#include "engine/Int2.h"
#include "engine/Rgba.h"

namespace eg {

class ItemHolder;
class Map;
class MiniShop;
class WorldSprite;

// While an icon of the item bar is dragged over the board: an outline of the
// square its effect would cover (the one cell a piece item would take, green
// when it may, red when it may not), and a ring on every piece the drop
// would change now: the enemies a bomb would destroy, the pieces a freeze
// would slow or a warm item would speed up. Nothing over the bar, where a
// drop puts the icon back. Drawing only: the drop is the bar's.
class ItemAim : public Behaviour {
 public:
  static constexpr Rgba kBombColor{1.0f, 0.32f, 0.18f, 1};
  static constexpr Rgba kFreezeColor{0.55f, 0.85f, 1.0f, 1};
  static constexpr Rgba kWarmColor{1.0f, 0.68f, 0.22f, 1};
  static constexpr Rgba kPlaceColor{0.50f, 0.95f, 0.50f, 1};
  static constexpr Rgba kRefusedColor{1.0f, 0.30f, 0.28f, 1};
  static constexpr float kEdge = 0.08f;       // the outline's width, in cells
  static constexpr float kFillAlpha = 0.16f;

  // What a drop where the pointer is would do.
  struct Aim {
    bool shown = false;
    CollectableType kind = CollectableType::None;
    Int2 centre;       // grid cell under the pointer
    int32_t side = 1;  // cells of the square's side
    bool fits = true;  // a piece item: the cell takes a new piece
    std::vector<Int2> marked;  // the pieces it would change, in the board's order
  };

  void OnStart() override;
  void OnFrame() override;
  const Aim& Now() const { return aim_; }

 private:
  const ItemHolder* Dragged() const;
  void Find(const ItemHolder& icon);
  void Draw();
  void Hide();
  Rgba Color() const;
  WorldSprite& Sprite(std::vector<WorldSprite*>& pool, size_t i, const char* name,
                      const char* sprite);

  Map* map_ = nullptr;
  MiniShop* bar_ = nullptr;
  Aim aim_;
  std::vector<WorldSprite*> square_;  // the fill, then the four edges
  std::vector<WorldSprite*> rings_;
};

}  // namespace eg
