// The line from a travelling piece to its target.
#include "board/Line.h"

#include "engine/SceneObject.h"
#include "engine/WorldLine.h"
#include "engine/WorldSprite.h"

namespace eg {

// Keeps a two-point line and its target marker in step with a travelling piece. Draw sets both
// ends and, for the opponent, the colour; afterwards Move shifts only point 0, the piece's end,
// while Reposition shifts point 1 and the marker.
void Line::Draw(Vec3 start, Int3 end, Team team) {
  if (team == Team::Opponent) {
    if (line) line->color = kEnemyColor;
    // The marker found is kept, so later draws skip the search.
    if (!marker && endPoint) marker = endPoint->FindBehaviour<WorldSprite>();
    if (marker) marker->color = kEnemyColor;
  }
  if (line) {
    line->SetPosition(0, {start.x, start.y, kDepth});
    line->SetPosition(1, {float(end.x), float(end.y), kDepth});
  }
  if (endPoint) endPoint->SetPosition({float(end.x), float(end.y), kMarkerDepth});
}

void Line::Move(Vec3 current) {
  if (line) line->SetPosition(0, {current.x, current.y, kDepth});
}

void Line::Reposition(Int2 end) {
  if (line) line->SetPosition(1, {float(end.x), float(end.y), kDepth});
  if (endPoint) endPoint->SetPosition({float(end.x), float(end.y), kMarkerDepth});
}

}  // namespace eg
