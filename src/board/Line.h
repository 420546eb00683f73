// The line from a travelling piece to its target.
#pragma once
#include "types/Team.h"
#include "engine/Behaviour.h"
#include "engine/Int2.h"
#include "engine/Int3.h"
#include "engine/Rgba.h"
#include "engine/Vec3.h"

namespace eg {

class SceneObject;
class WorldLine;
class WorldSprite;

// The line from a travelling piece to its target, with a marker on the target.
class Line : public Behaviour {
 public:
  static constexpr Rgba kEnemyColor{0.734f, 0.375f, 0.371f, 0.707f};
  static constexpr float kDepth = -1.2f;
  static constexpr float kMarkerDepth = -1.3f;

  WorldLine* line = nullptr;
  SceneObject* endPoint = nullptr;
  WorldSprite* marker = nullptr;  // on endPoint; looked up there when not set

  void Draw(Vec3 start, Int3 end, Team team);
  void Move(Vec3 current);
  void Reposition(Int2 end);
};

}  // namespace eg
