/*
 * Raises an event per choice; Back's listeners run before the window closes.
 */
#include "menus/QuitWindow.h"

#include "engine/SceneObject.h"

namespace eg {

void QuitWindow::QuitGame() { OnQuit.Invoke(); }

void QuitWindow::Back() {
  OnBack.Invoke();
  Object().SetActive(false);
}

}  // namespace eg
