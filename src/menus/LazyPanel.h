#pragma once
#include <functional>

#include "platform/Behaviour.h"

namespace eg {

class Scene;
class SceneObject;

// A panel whose contents are made the first time they are needed (when it
// is shown, or a dump lists them) rather than with its scene: most panels
// are never opened in a run, and making them all was most of the frame
// that builds the game. The panel's own object is made with the scene, in
// its place, so it is drawn and hit in the same order either way.
class LazyPanel : public Behaviour {
 public:
  // Makes the contents under the panel's object; it runs once.
  std::function<void(SceneObject& panel)> fill;

  // Shown by any way at all: filled before the frame is drawn when shown
  // from a press, else before the next frame's presses.
  void OnStart() override { Fill(); }
  // Before the panel's other behaviours, which may look at its contents.
  int StartOrder() const override { return -100; }

  void Fill();
  bool Filled() const { return !fill; }
  // Fills the panel on object, if it is a lazy one.
  static void FillAt(SceneObject& object);
  static void FillAll(const Scene& scene);
};

}  // namespace eg
