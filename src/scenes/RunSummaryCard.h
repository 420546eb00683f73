#pragma once

namespace eg {

class RunSummary;
class Scene;
class SceneObject;

// The lost run's summary card, the same in both scenes: built last on the
// canvas, over everything else, and hidden until the summary shows it.
class RunSummaryCard {
 public:
  static RunSummary& Build(Scene& scene, SceneObject& canvas);
};

}  // namespace eg
