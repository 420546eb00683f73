#pragma once
#include "engine/Behaviour.h"
#include "engine/Rgba.h"
#include "engine/Vec3.h"

namespace eg {

// An orthographic camera looking along +z from its object's position; the
// view is 2 × viewSize world units high and as wide as the screen's
// aspect allows.
class Camera : public Behaviour {
 public:
  float viewSize = 5;
  Rgba background{0.1f, 0.1f, 0.12f, 1};

  float Aspect() const;
  // Screen pixels (origin lower left) to a world point; z is the camera's.
  Vec3 ScreenToWorld(Vec3 screen) const;
  Vec3 WorldToScreen(Vec3 world) const;
};

}  // namespace eg
