// The cells where the opponent could take a piece, tinted on the player's request.
#include "flow/ThreatView.h"

#include "board/Map.h"
#include "flow/GameManager.h"
#include "types/PrefKeys.h"
#include "engine/Engine.h"
#include "engine/UIGraphic.h"
#include "engine/WorldSprite.h"

namespace eg {

namespace {
// This must stay between the depth of the tiles and that of the items and pieces, or the tint
// would vanish or cover them.
constexpr float kDepth = -0.5f;  // over the tiles, under items and pieces
}  // namespace

// The map is looked up before Apply, because the refresh Apply ends with reads it. With nothing
// stored the view starts off.
void ThreatView::OnStart() {
  map_ = GetScene().FindFirst<Map>(true);
  Apply(GetEngine().prefs.GetText(prefs::kThreatView, prefs::kFalse) == prefs::kTrue);
}

void ThreatView::Toggle() {
  Apply(!on_);
  GetEngine().prefs.SetText(prefs::kThreatView, on_ ? prefs::kTrue : prefs::kFalse);
}

void ThreatView::Apply(bool on) {
  on_ = on;
  if (switchCaption) switchCaption->text = on ? "Threats: on" : "Threats: off";
  Refresh();
}

// Rebuilt on each frame while on, so the tint follows the pieces. Switching off needs no frame:
// Apply's own refresh has already hidden the overlays.
void ThreatView::OnFrame() {
  if (on_) Refresh();
}

void ThreatView::Refresh() {
  cells_.clear();
  const GameManager* gm = GameManager::Singleton;
  if (on_ && map_ && !(gm && gm->RunOver())) {
    index_.Build(*map_);
    attacks_.Refresh(index_);
    cells_ = attacks_.Cells();
  }
  for (size_t i = 0; i < cells_.size(); ++i) {
    WorldSprite& overlay = Overlay(i);
    const Int3 world = map_->GridToPos(cells_[i]);
    overlay.Object().SetPosition({float(world.x), float(world.y), kDepth});
    overlay.Object().SetActive(true);
  }
  for (size_t i = cells_.size(); i < overlays_.size(); ++i) overlays_[i]->Object().SetActive(false);
}

WorldSprite& ThreatView::Overlay(size_t i) {
  while (overlays_.size() <= i) {
    SceneObject& o = GetScene().CreateObject("ThreatCell", &Object());
    auto& sprite = o.AddBehaviour<WorldSprite>();
    sprite.sprite = "marker:threat";
    sprite.color = kTint;
    overlays_.push_back(&sprite);
  }
  return *overlays_[i];
}

}  // namespace eg
