// The cells the opponent could move to, tinted on the player's request.
#pragma once
#include <string>
#include <vector>

#include "ai/OccupancyIndex.h"
#include "ai/ThreatMap.h"
#include "engine/Behaviour.h"
#include "engine/Int2.h"
#include "engine/Rgba.h"

namespace eg {

class Map;
class SceneObject;
class UIText;
class WorldSprite;

// A view the player switches on in the game menu (off at first; the choice
// is kept under "ThreatView"): every cell one of the opponent's pieces could
// move to now is tinted. The cells come from the threat map the opponent
// weighs its own moves with, drawn for the player's side. Drawing only.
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
  ThreatMap threats_{Team::Player};
  std::vector<Int2> cells_;
  std::vector<WorldSprite*> overlays_;
};

}  // namespace eg
