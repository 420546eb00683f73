#pragma once
#include <cstdint>
#include <vector>

#include "types/SpriteBundle.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace eg {

class Customize;
class SceneObject;
class SoundPlayer;
class UIText;

// The menu scene's controller: the player's dark points and last
// checkpoint, starting a run, the music switch, the resets, the skin screen,
// the credits and quitting. It keeps the menu's dark points, which the skin
// screen spends.
class MainMenuManager : public Behaviour {
 public:
  UIText* darkPointsTxt = nullptr;
  UIText* lastScoreTxt = nullptr;
  UIText* bestScoreTxt = nullptr;  // the best score of every run so far
  int32_t maxScore = 1250;  // shown after the "/"
  Event<int32_t> OnDarkPointsChange;
  Customize* customizationUI = nullptr;
  SceneObject* creditsMenu = nullptr;
  SceneObject* AudioBtn = nullptr;
  SoundPlayer* audioSource = nullptr;
  std::vector<SpriteBundle> spriteBundles;
  // Asks before everything is reset, and before the checkpoint is cleared.
  SceneObject* resetConfirmWindow = nullptr;
  SceneObject* resetCheckPointWindow = nullptr;
  UIText* resetCheckPointTxt = nullptr;  // the question names the checkpoint lost

  void OnStart() override;

  // Read back from the label, which the start writes.
  int32_t DarkPoints() const;
  void SetDarkPoints(int32_t value);

  // The clear button asks first; only the window's confirm button clears.
  void AskToResetCheckPoint();
  void CancelResetCheckPoint();
  void ResetCheckPoint();
  void ToggleSound();
  // The reset button asks first; only the window's confirm button resets.
  void AskToResetAllGameInfo();
  void CancelResetAllGameInfo();
  void ResetAllGameInfo();
  void OpenCustomizationMenu();
  void Quit();
  void StartGame();
  void ShowCredits();
  void HideCredits();

 private:
  void RefreshLabels();
  // The tint tells off at start (0.5) from switched off (0.8), the picture on from off.
  void ShowAudioButton(bool on, float grey);
};

}  // namespace eg
