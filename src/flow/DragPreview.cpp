// What a held piece would do, shown while it is dragged.
#include "flow/DragPreview.h"

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "engine/Engine.h"
#include "engine/WorldSprite.h"
#include "engine/WorldText.h"

namespace eg {

namespace {
constexpr float kGhostDepth = -2.5f;  // over the pieces at rest, under a moving one
constexpr float kLabelDepth = -5;
}  // namespace

// Ghost and label are each optional, and the ghost follows the pointer even over a cell the piece
// cannot go to.
void DragPreview::Show(const ChessPiece& cp, const Map* map, Vec3 pointer) {
  if (ghost) {
    ghost->sprite = cp.SpRenderer() ? cp.SpRenderer()->sprite : std::string();
    // The piece's width serves for both sides, so the ghost is square.
    if (cp.SpRenderer()) ghost->width = ghost->height = cp.SpRenderer()->width;
    ghost->color = {1, 1, 1, kGhostAlpha};
    ghost->Object().SetPosition({pointer.x, pointer.y, kGhostDepth});
    ghost->Object().SetActive(true);
  }
  if (!travelTime) return;
  // Rounded just as DragAndDrop rounds a release, so the label speaks of the cell the drop would
  // ask for.
  const Int3 world{RoundHalfEven(pointer.x), RoundHalfEven(pointer.y), -2};
  const bool legal = map && map->CanMove(cp, map->PosToGrid(world));
  SceneObject& label = travelTime->Object();
  // The label's active flag doubles as the mark of a legal cell, which TravelTimeText reads; the
  // old text stays behind it.
  label.SetActive(legal);
  if (!legal) return;
  travelTime->text = GetEngine().culture.FormatFixed(cp.TravelTime(world), 1) + "s";
  label.SetPosition({pointer.x + labelOffset.x, pointer.y + labelOffset.y, kLabelDepth});
}

void DragPreview::Hide() {
  if (ghost) ghost->Object().SetActive(false);
  if (travelTime) travelTime->Object().SetActive(false);
}

bool DragPreview::Shown() const { return ghost && ghost->Object().ActiveFlag(); }

const std::string& DragPreview::TravelTimeText() const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::string kNone;
  if (!travelTime || !travelTime->Object().ActiveFlag()) return kNone;
  return travelTime->text;
}

}  // namespace eg
