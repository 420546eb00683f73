#include "menus/QuitWindow.h"

#include "flow/GameManager.h"
#include "engine/SceneObject.h"

namespace eg {

void QuitWindow::QuitGame() {
  if (GameManager* gm = GameManager::Singleton) gm->GoToMenu();
}

void QuitWindow::Back() {
  if (GameManager* gm = GameManager::Singleton) gm->Unpause();
  Object().SetActive(false);
}

}  // namespace eg
