// The cells where the opponent could take a piece, tinted on the player's request.
#pragma once
#include <string>
#include <vector>

#include "ai/OccupancyIndex.h"
#include "ai/AttackMap.h"
#include "engine/Behaviour.h"
#include "engine/Int2.h"
#include "engine/Rgba.h"

namespace eg {

class Map;
class SceneObject;
class UIText;
class WorldSprite;

// A view the player switches on in the game menu (off at first; the choice
// is kept under "ThreatView"): every cell where one of the player's pieces
// would be taken now is tinted, as the opponent's attack map has it: a
// pawn's two capture diagonals always, not the cell it walks to, and
// whatever every other enemy piece reaches. Drawing only.
class ThreatView : public Behaviour {
 public:
  static constexpr Rgba kTint{0.95f, 0.18f, 0.12f, 0.42f};

  UIText* switchCaption = nullptr;  // the menu button's caption: "Threats: on" / "off"

  void OnStart() override;
  void OnFrame() override;

  bool On() const { return on_; }
  void Toggle();
  // The grid cells tinted now, bottom row first, left to right.
  const std::vector<Int2>& Cells() const { return cells_; }

 private:
  void Apply(bool on);
  void Refresh();
  WorldSprite& Overlay(size_t i);

  Map* map_ = nullptr;
  bool on_ = false;
  OccupancyIndex index_;
  AttackMap attacks_{Team::Player};
  std::vector<Int2> cells_;
  std::vector<WorldSprite*> overlays_;
};

}  // namespace eg
