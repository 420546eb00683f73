// Countdowns kept out from under the top bar.
#include "flow/CountdownPlacement.h"

#include <algorithm>

#include "board/ChessPiece.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/WorldText.h"

namespace eg {

void CountdownPlacement::OnFrame() {
  const Camera* camera = GetScene().MainCamera();
  if (!camera || !cover) return;
  const Rect bar = cover->ScreenRect();
  const float barBottom = camera->ScreenToWorld({0, bar.y, 0}).y;
  const float barLeft = camera->ScreenToWorld({bar.x, 0, 0}).x;
  const float barRight = camera->ScreenToWorld({bar.x + bar.width, 0, 0}).x;
  for (ChessPiece* cp : GetScene().FindAll<ChessPiece>()) {
    WorldText* text = cp->Text();
    if (!text || !text->Object().ActiveFlag()) continue;
    SceneObject& label = text->Object();
    const Vec3 piece = cp->Object().Position();
    const Vec3 local = label.LocalPosition();
    float y = kBelowPiece;
    const bool underBar = piece.x >= barLeft && piece.x <= barRight &&
                          piece.y + kBelowPiece + text->size / 2 > barBottom;
    if (underBar) y = std::min(kBelowPiece, barBottom - kGap - text->size / 2 - piece.y);
    if (local.y != y) label.SetLocalPosition({local.x, y, local.z});
  }
}

}  // namespace eg
