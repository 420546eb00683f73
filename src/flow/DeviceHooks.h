// The phone's part in a run: the screen kept on, a buzz at a loss.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace eg {

class Engine;
struct Fight;
class GameManager;
class UIText;

// Keeps the screen on while the run plays (not in a pause, a window over
// the board, or after the king fell) and lets it go when the scene ends;
// buzzes the phone shortly when one of the player's pieces is taken and
// longer when the king falls, while the vibration switch is on. It only
// calls the engine's device and changes nothing of the game.
class DeviceHooks : public Behaviour {
 public:
  static constexpr int kPieceTakenMs = 40;
  static constexpr int kKingFallenMs = 250;

  UIText* switchCaption = nullptr;  // the pause window's switch, "Vibration: on" or "off"

  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

  // The switch as the player set it under "Vibration"; never set, it is on
  // unless the system asks for reduced motion.
  static bool VibrationOn(const Engine& engine);
  void ToggleVibration();

 private:
  void OnFight(const Fight& fight);
  void Buzz(int milliseconds);
  void ShowSwitch();

  Ref<GameManager> gm_;
};

}  // namespace eg
