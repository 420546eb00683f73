/*
 * Tests world points against scaled boxes and picks the front one.
 */
#include "engine/HitBox.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace eg {

bool HitBox::Contains(Vec2 p) const {
  const Vec3 c = Object().Position();
  const Vec3 s = Object().WorldScale();
  // A mirrored object has a negative scale; without abs no point would be inside.
  const float halfW = std::abs(size.x * s.x) / 2, halfH = std::abs(size.y * s.y) / 2;
  const float cx = c.x + offset.x * s.x, cy = c.y + offset.y * s.y;
  return p.x >= cx - halfW && p.x <= cx + halfW && p.y >= cy - halfH && p.y <= cy + halfH;
}

HitBox* HitBox::TopmostAt(const Scene& scene, Vec2 p) {
  HitBox* best = nullptr;
  for (HitBox* c : scene.FindAll<HitBox>()) {
    if (!c->Contains(p)) continue;
    // Smaller z wins; on equal z the box later in FindAll's order does.
    if (!best || c->Object().Position().z <= best->Object().Position().z) best = c;
  }
  return best;
}

}  // namespace eg
