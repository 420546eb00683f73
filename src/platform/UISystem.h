#pragma once
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Vec2.h"

namespace eg {

class GameObject;
class Input;
class Scene;

struct UIHit {
  GameObject* object = nullptr;
  std::string tag;
};

// Routes the pointer to the screen-space UI before the game sees it. A press
// on any raycast-target graphic belongs to the UI, so the board under a panel
// or the pause blocker does not react; it goes to the nearest button or drag
// handler on the element or its ancestors, if there is one.
class UISystem {
 public:
  static constexpr float kDragThreshold = 10;  // pixels

  // Every raycast-target graphic under a screen point, topmost first.
  static std::vector<UIHit> RaycastAll(const Scene& scene, Vec2 screen);
  // UI graphics in drawing order (back to front), active ones only.
  static std::vector<GameObject*> DrawOrder(const Scene& scene);

  // Input phase of a frame.
  void Process(Scene& scene, Input& input);
  void Reset();  // on scene change

 private:
  void Press(const Scene& scene, Input& input, Vec2 at);
  void Hold(Vec2 at);
  void Release(const Scene& scene, Vec2 at);

  Ref<GameObject> pressed_;  // the control pressed, if any
  Vec2 pressPosition_;
  Vec2 lastPosition_;
  bool dragging_ = false;
};

}  // namespace eg
