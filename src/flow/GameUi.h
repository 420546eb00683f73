// The game scene's windows and controls that the run shows and hides.
#pragma once

namespace eg {

class PreferenceStore;
class SceneObject;
class SoundPlayer;
class UIImage;

// Set by the scene's builder: the item shop, the blocker over the board
// while the game is paused, the pause window, the overlay of a fresh start,
// the sound button with the music, and the window of a won game. What they
// mean for the run is the game manager's to say; this only shows them.
class GameUi {
 public:
  SceneObject* shopMenuUI = nullptr;
  SceneObject* blockadeUI = nullptr;
  SceneObject* menuUI = nullptr;
  SceneObject* StartGameUI = nullptr;
  SceneObject* AudioBtn = nullptr;  // its image is tinted by the sound state
  UIImage* audioIcon = nullptr;     // its speaker, crossed out while the music is off
  SoundPlayer* audioSource = nullptr;
  SceneObject* winGameWindow = nullptr;

  // The music and the sound button as "BackgroundAudio" says.
  void ApplyStoredSound(const PreferenceStore& store) const;
  // Flips the stored flag, then the button and the music.
  void ToggleSound(PreferenceStore& store) const;

  void ShowBlocker(bool shown) const;
  void ShowMenu() const;
  void ShowStart() const;
  void HideStart() const;
  bool StartShown() const;
  void ShowWin() const;
  bool ShopShown() const;
  // Shows the shop, made first if it was not yet, or hides it; false when
  // the scene has no shop.
  bool ToggleShop() const;

 private:
  void ApplySound(bool on) const;
};

}  // namespace eg
