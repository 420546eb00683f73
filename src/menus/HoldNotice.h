// A line that says why something stands still, while it does.
#pragma once
#include <functional>

#include "engine/Behaviour.h"

namespace eg {

class SceneObject;

// Shows its notice while `holds` answers true, looked at every frame its own
// object is shown: on the prize wheel, "Close the shop to spin" while the
// open shop holds the disc still.
class HoldNotice : public Behaviour {
 public:
  SceneObject* notice = nullptr;
  std::function<bool()> holds;

  void OnStart() override { Refresh(); }
  void OnFrame() override { Refresh(); }
  void Refresh();
};

}  // namespace eg
