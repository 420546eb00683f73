#include "draw/WorldDrawList.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/WorldLine.h"

namespace eg {

const std::vector<WorldDrawList::Item>& WorldDrawList::Collect(const Scene& scene) {
  items_.clear();
  // In creation order, as each object's behaviours are, so that the stable
  // sort keeps an object's drawables in the order they were added.
  for (const Behaviour* p : scene.WorldDrawables()) {
    const SceneObject& object = p->Object();
    if (object.IsDestroyed() || !object.ActiveInTree()) continue;
    const DrawnAs drawn = p->Drawn();
    if (drawn == DrawnAs::WorldLine) {
      // Line points are in world space; their depth is where they are drawn.
      const auto* line = static_cast<const WorldLine*>(p);
      items_.push_back({(line->points[0].z + line->points[1].z) / 2, object.Order(), Kind::Line, p});
    } else {
      const Kind kind = drawn == DrawnAs::WorldSprite ? Kind::Sprite : Kind::Text;
      items_.push_back({object.Position().z, object.Order(), kind, p});
    }
  }
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;  // far first
    return a.order < b.order;
  });
  return items_;
}

}  // namespace eg
