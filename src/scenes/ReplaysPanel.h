#pragma once

namespace eg {

class Scene;
class SceneObject;

// The menu's "Replays": the runs the app keeps (the last ten and the best,
// newest first), each with its score, date and length and a button that
// watches it (or, where the app cannot show one, saves it). The menu's
// button ("ReplaysButton") opens the list ("ReplaysMenu"); with nothing
// kept there is neither.
class ReplaysPanel {
 public:
  static constexpr int kMostRows = 11;
  static void Build(Scene& scene, SceneObject& canvas);
};

}  // namespace eg
