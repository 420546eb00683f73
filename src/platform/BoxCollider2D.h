#pragma once
#include "platform/Behaviour.h"
#include "platform/Vec2.h"

namespace eg {

// An axis-aligned box around its object's position, in world units.
class BoxCollider2D : public Behaviour {
 public:
  Vec2 size{1, 1};
  Vec2 offset{0, 0};
  bool Contains(Vec2 worldPoint) const;
};

}  // namespace eg
