// Countdowns kept out from under the top bar, and with their pieces.
#include "flow/CountdownPlacement.h"

#include <algorithm>

#include "board/ChessPiece.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/WorldText.h"

namespace eg {

namespace {
constexpr float kHalfCell = 0.5f;
}  // namespace

// Works from the piece's position, not the label's, so a label already moved does not affect the
// next result. Without a camera or a text the default place is returned.
CountdownPlacement::Place CountdownPlacement::PlaceOf(const ChessPiece& cp) const {
  Place place;
  const Camera* camera = GetScene().MainCamera();
  const WorldText* text = cp.Text();
  if (!camera || !text) return place;
  const Screen& screen = GetEngine().screen;
  const Vec3 low = camera->ScreenToWorld({0, 0, 0});
  const Vec3 high = camera->ScreenToWorld({float(screen.width), float(screen.height), 0});
  const Vec3 piece = cp.Object().Position();
  // The whole cell is tested, half a cell each way from its centre, so a piece partly in view
  // counts.
  place.onScreen = piece.x + kHalfCell > low.x && piece.x - kHalfCell < high.x &&
                   piece.y + kHalfCell > low.y && piece.y - kHalfCell < high.y;
  if (!place.onScreen || !cover) return place;
  const Rect bar = cover->ScreenRect();
  const float barBottom = camera->ScreenToWorld({0, bar.y, 0}).y;
  const float barLeft = camera->ScreenToWorld({bar.x, 0, 0}).x;
  const float barRight = camera->ScreenToWorld({bar.x + bar.width, 0, 0}).x;
  // Raised when the piece's centre is within the bar's width and the label's top edge would pass
  // the bar's lower edge.
  place.raised = piece.x >= barLeft && piece.x <= barRight &&
                 piece.y + kBelowPiece + text->size / 2 > barBottom;
  // With the bar's edge at 10, a piece at 10.5 and text size 0.4, y is 10 - 0.04 - 0.2 - 10.5 =
  // -0.74, putting the label's top at 9.96.
  if (place.raised) place.y = std::min(kBelowPiece, barBottom - kGap - text->size / 2 - piece.y);
  return place;
}

void CountdownPlacement::OnFrame() {
  if (!GetScene().MainCamera() || !cover) return;
  for (ChessPiece* cp : GetScene().FindAll<ChessPiece>()) {
    WorldText* text = cp->Text();
    if (!text || !text->Object().ActiveFlag()) continue;
    SceneObject& label = text->Object();
    const Vec3 local = label.LocalPosition();
    const float y = PlaceOf(*cp).y;
    // Once its piece is clear of the bar, the label returns to kBelowPiece here.
    if (local.y != y) label.SetLocalPosition({local.x, y, local.z});
  }
}

}  // namespace eg
