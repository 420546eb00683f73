#pragma once
#include "engine/Behaviour.h"
#include "engine/Vec2.h"

namespace eg {

class Scene;

// An axis-aligned box around its object's position, in world units: what the
// pointer can land on in the world.
class HitBox : public Behaviour {
 public:
  Vec2 size{1, 1};
  Vec2 offset{0, 0};
  bool Contains(Vec2 worldPoint) const;

  // The box of an active object that contains the point; of several, the one
  // nearest the viewer, then the newest. Null when there is none.
  static HitBox* TopmostAt(const Scene& scene, Vec2 worldPoint);
};

}  // namespace eg
