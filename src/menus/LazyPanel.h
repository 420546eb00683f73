#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"

namespace eg {

class Scene;
class SceneObject;

// A panel whose contents are made after its scene (a part a frame, see
// LazyPanelFiller) or the first time they are needed (when it is shown, or
// a dump lists them): most panels are never opened in a run, and making
// them all was most of the frame that builds the game. The panel's own
// object is made with the scene, in its place, so it is drawn and hit in
// the same order either way.
class LazyPanel : public Behaviour {
 public:
  using Part = std::function<void(SceneObject& panel)>;

  // The contents, made in turn under the panel's object; each runs once.
  std::vector<Part> parts;

  // Shown by any way at all: filled before the frame is drawn when shown
  // from a press, else before the next frame's presses.
  void OnStart() override { Fill(); }
  // Before the panel's other behaviours, which may look at its contents.
  int StartOrder() const override { return -100; }

  // Makes the next part; false when there was none left.
  bool FillPart();
  void Fill();
  bool Filled() const { return next_ >= parts.size(); }
  // Fills the panel on object, if it is a lazy one.
  static void FillAt(SceneObject& object);
  static void FillAll(const Scene& scene);

 private:
  size_t next_ = 0;
};

}  // namespace eg
