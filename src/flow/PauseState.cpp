// Who holds the game still: one rule for every pause.
#include "flow/PauseState.h"

#include "ai/EnemyAi.h"
#include "flow/GameParts.h"
#include "flow/GameUi.h"
#include "engine/Engine.h"

namespace eg {

void PauseState::Hold(PauseHolder holder) {
  if (Holds(holder)) return;
  held_ |= Bit(holder);
  Apply();
}

void PauseState::Release(PauseHolder holder) {
  if (!Holds(holder)) return;
  held_ &= ~Bit(holder);
  Apply();
}

bool PauseState::Holds(PauseHolder holder) const { return (held_ & Bit(holder)) != 0; }

std::vector<PauseHolder> PauseState::Holders() const {
  std::vector<PauseHolder> out;
  for (PauseHolder h : kPauseHolders)
    if (Holds(h)) out.push_back(h);
  return out;
}

bool PauseState::ClockStopped() const {
  for (PauseHolder h : kPauseHolders)
    if (Holds(h) && StopsClock(h)) return true;
  return false;
}

// The opponent gets one decision routine when the last holder lets go; one
// already running (a script's "ai start") is left as it is.
void PauseState::Apply() {
  bool blocker = false;
  for (PauseHolder h : kPauseHolders) blocker = blocker || (Holds(h) && ShowsBlocker(h));
  ui_.ShowBlocker(blocker);
  host_.GetEngine().time.timeScale = ClockStopped() ? 0 : 1;
  EnemyAi* ai = parts_.ai;
  if (!ai) return;
  if (OpponentStopped())
    ai->StopAI();
  else if (ai->RunningRoutines() == 0)
    ai->StartAI();
}

}  // namespace eg
