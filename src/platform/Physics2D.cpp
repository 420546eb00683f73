/*
 * Finds the collider under a point by testing each BoxCollider2D the scene returns.
 */
#include "platform/Physics2D.h"

#include "platform/BoxCollider2D.h"
#include "platform/Scene.h"

namespace eg {

BoxCollider2D* Physics2D::OverlapPoint(const Scene& scene, Vec2 p) {
  BoxCollider2D* best = nullptr;
  for (BoxCollider2D* c : scene.FindObjectsOfType<BoxCollider2D>()) {
    if (!c->Contains(p)) continue;
    // On equal z the later one wins, so the order of FindObjectsOfType matters.
    if (!best || c->Object().Position().z <= best->Object().Position().z) best = c;
  }
  return best;
}

}  // namespace eg
