#pragma once
#include <string>
#include <vector>

#include "platform/Vec2.h"

namespace eg {

class GameObject;
class Input;
class Scene;
class UIButton;
class UIDragHandler;

struct UIHit {
  GameObject* object = nullptr;
  std::string tag;
};

// Routes the pointer to UI elements before the game sees it. A press whose
// topmost UI graphic belongs to a button or a drag handler (on the element
// or an ancestor) goes to that control, and the game does not see the press.
// Plain images do not take presses.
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
  GameObject* pressed_ = nullptr;  // the control pressed, if any
  uint64_t pressedOrder_ = 0;
  Vec2 pressPosition_;
  bool dragging_ = false;
};

}  // namespace eg
