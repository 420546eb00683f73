// The game scene's windows and controls that the run shows and hides.
#include "flow/GameUi.h"

#include "menus/LazyPanel.h"
#include "types/PrefKeys.h"
#include "types/SpriteNames.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneObject.h"
#include "engine/SoundPlayer.h"
#include "engine/UIGraphic.h"

namespace eg {

namespace {
constexpr Rgba kSoundOn{1, 1, 1, 1};
constexpr Rgba kSoundOff{0.5f, 0.5f, 0.5f, 1};

// With nothing stored the sound counts as off.
bool SoundOn(const PreferenceStore& store) {
  return store.GetText(prefs::kBackgroundAudio, prefs::kFalse) == prefs::kTrue;
}

void Show(SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void GameUi::ApplyStoredSound(const PreferenceStore& store) const { ApplySound(SoundOn(store)); }

void GameUi::ToggleSound(PreferenceStore& store) const {
  // Read before the write and taken from the store, not the player, so the setting, the button and
  // the sound agree afterwards.
  const bool wasOn = SoundOn(store);
  store.SetText(prefs::kBackgroundAudio, wasOn ? prefs::kFalse : prefs::kTrue);
  ApplySound(!wasOn);
}

// Button, icon and player are each optional; one left out does not keep the others from changing.
void GameUi::ApplySound(bool on) const {
  if (AudioBtn)
    if (auto* image = AudioBtn->FindBehaviour<UIImage>()) image->color = on ? kSoundOn : kSoundOff;
  if (audioIcon) audioIcon->sprite = on ? sprites::kSoundOn : sprites::kSoundOff;
  if (!audioSource) return;
  if (on)
    audioSource->Play();
  else
    audioSource->Pause();
}

void GameUi::ShowBlocker(bool shown) const { Show(blockadeUI, shown); }
void GameUi::ShowMenu() const { Show(menuUI, true); }
void GameUi::ShowStart() const { Show(StartGameUI, true); }
void GameUi::HideStart() const { Show(StartGameUI, false); }
// A missing start window counts as closed, so the game manager's OnStart lets go of its start hold
// at once.
bool GameUi::StartShown() const { return StartGameUI && StartGameUI->ActiveFlag(); }
void GameUi::ShowWin() const { Show(winGameWindow, true); }

bool GameUi::ShopShown() const { return shopMenuUI && shopMenuUI->ActiveFlag(); }

bool GameUi::ToggleShop() const {
  // False tells OpenShopMenu that nothing changed, so it neither takes nor releases the shop's
  // hold.
  if (!shopMenuUI) return false;
  // Filled only on opening and while still hidden, so the panel has its content before it becomes
  // active.
  if (!shopMenuUI->ActiveFlag()) LazyPanel::FillAt(*shopMenuUI);
  shopMenuUI->SetActive(!shopMenuUI->ActiveFlag());
  return true;
}

}  // namespace eg
