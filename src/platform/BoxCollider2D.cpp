/*
 * Tests whether a world point, edges included, lies in the scaled box; rotation plays no part.
 */
#include "platform/BoxCollider2D.h"

#include <cmath>

#include "platform/GameObject.h"

namespace eg {

bool BoxCollider2D::Contains(Vec2 p) const {
  const Vec3 c = Object().Position();
  const Vec3 s = Object().WorldScale();
  // abs keeps a mirrored, negative scale from swapping the edges.
  const float halfW = std::abs(size.x * s.x) / 2, halfH = std::abs(size.y * s.y) / 2;
  const float cx = c.x + offset.x * s.x, cy = c.y + offset.y * s.y;
  return p.x >= cx - halfW && p.x <= cx + halfW && p.y >= cy - halfH && p.y <= cy + halfH;
}

}  // namespace eg
