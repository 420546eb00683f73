// The phone's part in a run: the screen kept on, a buzz at a loss.
#include "flow/DeviceHooks.h"

#include "board/ChessPiece.h"
#include "board/Fight.h"
#include "board/King.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "types/PrefKeys.h"
#include "engine/Engine.h"
#include "engine/UIGraphic.h"

namespace eg {

// Both lookups may find nothing: without a map or a king that buzz is simply not hooked up, and
// the rest still works.
void DeviceHooks::OnStart() {
  Scene& scene = GetScene();
  gm_ = Ref<GameManager>(scene.FindFirst<GameManager>(true));
  // The handlers hold this reference and test it before each use, so an event raised after this
  // behaviour is gone does nothing.
  Ref<DeviceHooks> self(this);
  if (Map* map = scene.FindFirst<Map>(true))
    map->OnFight.Add([self](const Fight& fight) {
      if (self) self->OnFight(fight);
    });
  if (King* king = scene.FindFirst<King>(true))
    king->OnEndGame.Add([self] {
      if (self) self->Buzz(kKingFallenMs);
    });
  ShowSwitch();
}

// The king's own fall buzzes through OnEndGame; an enemy lost is no loss.
void DeviceHooks::OnFight(const Fight& fight) {
  const ChessPiece* loser = fight.loser;
  if (loser && loser->GetTeam() == Team::Player && loser->Type() != PieceType::King) Buzz(kPieceTakenMs);
}

void DeviceHooks::Buzz(int milliseconds) {
  // The switch is read at each buzz, so a toggle counts from the very next one.
  if (VibrationOn(GetEngine())) GetEngine().device.Vibrate(milliseconds);
}

void DeviceHooks::OnFrame() {
  // Set anew every frame, so a pause or the king's fall lets the screen go without an event of its
  // own. With no game manager it is false.
  GetEngine().device.KeepScreenOn(gm_ && gm_->IsRunning());
}

// No later frame would let the screen go.
void DeviceHooks::OnDestroyed() { GetEngine().device.KeepScreenOn(false); }

bool DeviceHooks::VibrationOn(const Engine& engine) {
  const std::string set = engine.prefs.GetText(prefs::kVibration, "");
  if (set == prefs::kTrue) return true;
  if (set == prefs::kFalse) return false;
  // Neither value stored: the device decides. Once toggled, the player's choice wins over it.
  return !engine.device.PrefersReducedMotion();
}

void DeviceHooks::ToggleVibration() {
  Engine& engine = GetEngine();
  engine.prefs.SetText(prefs::kVibration, VibrationOn(engine) ? prefs::kFalse : prefs::kTrue);
  ShowSwitch();
}

void DeviceHooks::ShowSwitch() {
  if (switchCaption) switchCaption->text = VibrationOn(GetEngine()) ? "Vibration: on" : "Vibration: off";
}

}  // namespace eg
