#pragma once

namespace eg {

class GameManager;
class Scene;
class SceneObject;

// The game scene's explanations: the start window of a new run, with the
// starting items shown, and the help window of the pause menu, which lists
// every item with one line on what it does and says what a countdown means.
class HelpPanels {
 public:
  static void BuildStart(Scene& scene, SceneObject& canvas, GameManager& gm);
  // Hidden at first; returns the window, whose close button hides it.
  static SceneObject& BuildHelp(Scene& scene, SceneObject& canvas);
};

}  // namespace eg
