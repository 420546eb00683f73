#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Vec2.h"

namespace eg {

// A button: a press and a release over it raise onPressed, if interactable.
class UIButton : public Behaviour {
 public:
  Event<> onPressed;
  bool interactable = true;
};

// Receives the drag events of its own UI element (mixed into a behaviour).
class UIDragHandler {
 public:
  virtual ~UIDragHandler() = default;
  virtual void OnBeginDrag(Vec2 screen) = 0;
  virtual void OnDrag(Vec2 screen) = 0;
  virtual void OnEndDrag(Vec2 screen) = 0;
};

}  // namespace eg
