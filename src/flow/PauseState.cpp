// Who holds the game still: the pause, the item shop and the prize wheel.
#include "flow/PauseState.h"

#include "ai/EnemyAi.h"
#include "flow/GameParts.h"
#include "flow/GameUi.h"
#include "engine/Engine.h"

namespace eg {

void PauseState::Pause() {
  paused = true;
  ui_.ShowBlocker(true);
  SetTimeRunning(false);
  StopOpponent();
}

void PauseState::Unpause() {
  paused = false;
  ui_.ShowBlocker(false);
  if (ui_.ShopShown()) return;  // the shop holds the game until it closes
  SetTimeRunning(true);
  StartOpponent();
}

void PauseState::HoldForShop() {
  SetTimeRunning(false);
  StopOpponent();
}

// Whether the menu paused the game before the shop opened or while it was
// open, the pause still holds it.
void PauseState::ReleaseShop() {
  if (paused) return;
  SetTimeRunning(true);
  StartOpponent();
}

void PauseState::StartOpponent() {
  if (parts_.ai) parts_.ai->StartAI();
}

void PauseState::StopOpponent() {
  if (parts_.ai) parts_.ai->StopAI();
}

void PauseState::SetTimeRunning(bool running) {
  host_.GetEngine().time.timeScale = running ? 1 : 0;
}

}  // namespace eg
