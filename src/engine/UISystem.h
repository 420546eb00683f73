#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace eg {

class SceneObject;
class Input;
class Scene;

struct UIHit {
  SceneObject* object = nullptr;
  std::string tag;
};

// Routes the pointer to the screen-space UI before the game sees it. A press
// on any hit-testable graphic belongs to the UI, so the board under a panel
// or the pause blocker does not react; it goes to the nearest button or drag
// handler on the element or its ancestors, if there is one.
class UISystem {
 public:
  static constexpr float kDragThreshold = 10;  // pixels

  // Every hit-testable graphic under a screen point, topmost first.
  static std::vector<UIHit> HitTestAll(const Scene& scene, Vec2 screen);
  // UI graphics in drawing order (back to front), active ones only.
  static std::vector<SceneObject*> DrawOrder(const Scene& scene);

  // Input phase of a frame.
  void Process(Scene& scene, Input& input);
  void Reset();  // on scene change

 private:
  void Press(const Scene& scene, Input& input, Vec2 at);
  void Hold(Vec2 at);
  void Release(const Scene& scene, Vec2 at);

  Ref<SceneObject> pressed_;  // the control pressed, if any
  Vec2 pressPosition_;
  Vec2 lastPosition_;
  bool dragging_ = false;
};

}  // namespace eg
