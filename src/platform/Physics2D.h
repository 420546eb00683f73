#pragma once
#include "platform/Vec2.h"

namespace eg {

class Scene;
class BoxCollider2D;

// The 2D point-overlap query: at most one collider of an active object that
// contains the point; of several, the one nearest the viewer, then the newest.
class Physics2D {
 public:
  static BoxCollider2D* OverlapPoint(const Scene& scene, Vec2 worldPoint);
};

}  // namespace eg
