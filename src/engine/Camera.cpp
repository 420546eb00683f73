/*
 * Converts between screen pixels and world points through a range of -1 to 1 across the view,
 * centred on the camera's object.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace eg {

float Camera::Aspect() const { return GetEngine().screen.Aspect(); }

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
  const Screen& s = GetEngine().screen;
  const Vec3 c = Object().Position();
  const float halfH = viewSize, halfW = viewSize * Aspect();
  // On a screen 800 wide, x = 600 gives 0.5: half of halfW to the right of the centre.
  return {c.x + (screen.x / float(s.width) * 2 - 1) * halfW,
          c.y + (screen.y / float(s.height) * 2 - 1) * halfH, c.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Screen& s = GetEngine().screen;
  const Vec3 c = Object().Position();
  const float halfH = viewSize, halfW = viewSize * Aspect();
  return {((world.x - c.x) / halfW + 1) / 2 * float(s.width),
          ((world.y - c.y) / halfH + 1) / 2 * float(s.height), 0};
}

}  // namespace eg
