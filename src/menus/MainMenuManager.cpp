#include "menus/MainMenuManager.h"

#include "platform/Engine.h"

namespace eg {

void MainMenuManager::StartGame() { GetEngine().LoadScene("Game"); }

void MainMenuManager::Quit() { GetEngine().Quit(); }

}  // namespace eg
