#pragma once
#include <vector>

#include "menus/LazyPanel.h"

namespace eg {

class GameUi;
class Scene;
class SceneObject;

// The game scene's explanations: the start window of a new run, with the
// starting items shown, and the help window of the pause menu, which lists
// every item with one line on what it does and says what a countdown means.
class HelpPanels {
 public:
  static void BuildStart(Scene& scene, SceneObject& canvas, GameUi& ui);
  // The help window's shade over the screen, hidden; HelpParts make the
  // window on it, whose close button hides the shade.
  static SceneObject& BuildHelp(Scene& scene, SceneObject& canvas);
  static std::vector<LazyPanel::Part> HelpParts();
};

}  // namespace eg
