/*
 * Runs the menu from the preference store: OnStart reads the stored values into the labels and the
 * music switch, and later actions write the store and redraw what they changed. The dark points
 * label is also the balance the code works with, since DarkPoints parses it back, so changes go
 * through SetDarkPoints to keep label, store and listeners in step.
 */
#include "menus/MainMenuManager.h"

#include "types/PrefKeys.h"
#include "types/SpriteNames.h"
#include "menus/Customize.h"
#include "engine/Engine.h"
#include "engine/SoundPlayer.h"
#include "engine/UIGraphic.h"

namespace eg {

namespace {
// Off at start is darker than switched off by the player.
constexpr float kOffAtStart = 0.5f;
constexpr float kSwitchedOff = 0.8f;
constexpr float kOn = 1;

// A missing entry counts as off, and so does any text other than kTrue.
bool MusicStoredOn(const PreferenceStore& store) {
  return store.GetText(prefs::kBackgroundAudio, prefs::kFalse) == prefs::kTrue;
}
}  // namespace

void MainMenuManager::OnStart() {
  RefreshLabels();
  const bool on = MusicStoredOn(GetEngine().prefs);
  ShowAudioButton(on, on ? kOn : kOffAtStart);
  if (!audioSource) return;
  if (on)
    audioSource->Play();
  else
    audioSource->Pause();
}

void MainMenuManager::RefreshLabels() {
  const PreferenceStore& store = GetEngine().prefs;
  if (darkPointsTxt) darkPointsTxt->text = std::to_string(store.GetInteger(prefs::kDarkPoints, 0));
  if (lastScoreTxt)
    lastScoreTxt->text =
        std::to_string(store.GetInteger(prefs::kLastScore, 0)) + "/" + std::to_string(maxScore);
  if (bestScoreTxt) bestScoreTxt->text = std::to_string(store.GetInteger(prefs::kBestScore, 0));
}

void MainMenuManager::ShowAudioButton(bool on, float grey) {
  if (!AudioBtn) return;
  if (auto* image = AudioBtn->FindBehaviour<UIImage>()) {
    image->color = {grey, grey, grey, 1};
    image->sprite = on ? sprites::kSoundOn : sprites::kSoundOff;
  }
}

// Gives 0 when there is no label or its text does not parse; before OnStart has filled the label,
// it reads whatever text stands there.
int32_t MainMenuManager::DarkPoints() const {
  if (!darkPointsTxt) return 0;
  return NumberCulture::EnUs().ParseInt(darkPointsTxt->text).value_or(0);
}

// Listeners run before the label changes, so one that calls DarkPoints still gets the old balance
// and must use the value it is passed.
void MainMenuManager::SetDarkPoints(int32_t value) {
  OnDarkPointsChange.Invoke(value);
  GetEngine().prefs.SetInteger(prefs::kDarkPoints, value);
  if (darkPointsTxt) darkPointsTxt->text = std::to_string(value);
}

void MainMenuManager::AskToResetCheckPoint() {
  // The stored last score doubles as the checkpoint: 40 is named in the question, while 0 or a
  // missing entry picks the other text.
  const int32_t checkpoint = GetEngine().prefs.GetInteger(prefs::kLastScore, 0);
  if (resetCheckPointTxt)
    resetCheckPointTxt->text =
        checkpoint > 0 ? "The next run starts at 0, not from\nyour checkpoint at " +
                             std::to_string(checkpoint) + ". Dark points,\nskins and your best stay."
                       : "There is no checkpoint to clear:\nthe next run starts at 0.";
  if (resetCheckPointWindow) resetCheckPointWindow->SetActive(true);
}

void MainMenuManager::CancelResetCheckPoint() {
  if (resetCheckPointWindow) resetCheckPointWindow->SetActive(false);
}

void MainMenuManager::ResetCheckPoint() {
  GetEngine().prefs.SetInteger(prefs::kLastScore, 0);
  // Rereads the store, so the label now shows 0 before the slash.
  RefreshLabels();
  CancelResetCheckPoint();
}

void MainMenuManager::ToggleSound() {
  PreferenceStore& store = GetEngine().prefs;
  const bool wasOn = MusicStoredOn(store);
  // The old state was read before this write, and the button and sound below follow from it: a
  // first press with nothing stored turns the music on.
  store.SetText(prefs::kBackgroundAudio, wasOn ? prefs::kFalse : prefs::kTrue);
  ShowAudioButton(!wasOn, wasOn ? kSwitchedOff : kOn);
  if (!audioSource) return;
  if (wasOn)
    audioSource->Stop();
  else
    audioSource->Play();
}

void MainMenuManager::AskToResetAllGameInfo() {
  if (resetConfirmWindow) resetConfirmWindow->SetActive(true);
}

void MainMenuManager::CancelResetAllGameInfo() {
  if (resetConfirmWindow) resetConfirmWindow->SetActive(false);
}

// The skin selection and the saved game file stay: with "LastScore" at 0
// the next run starts afresh and ignores the file.
void MainMenuManager::ResetAllGameInfo() {
  PreferenceStore& store = GetEngine().prefs;
  // RemoveAdsButton hides itself at start only for kFalse, so this lets the offer show at its next
  // start.
  store.SetText(prefs::kAdsEnabled, prefs::kTrue);
  for (const SpriteBundle& bundle : spriteBundles)
    store.SetText(bundle.id + prefs::kAvailableSuffix, prefs::kFalse);
  SetDarkPoints(0);  // stores 0 and tells the skin screen's balance
  store.SetInteger(prefs::kLastScore, 0);
  // SetDarkPoints updates only its own label; this redraws the last score too.
  RefreshLabels();
  // Offers bought before would otherwise stay selectable while no longer owned.
  if (customizationUI) customizationUI->RefreshOwnership();
  CancelResetAllGameInfo();
}

void MainMenuManager::OpenCustomizationMenu() {
  if (customizationUI) customizationUI->Object().SetActive(true);
}

void MainMenuManager::Quit() { GetEngine().Quit(); }

void MainMenuManager::StartGame() { GetEngine().LoadScene("Game"); }

void MainMenuManager::ShowCredits() {
  if (creditsMenu) creditsMenu->SetActive(true);
}

void MainMenuManager::HideCredits() {
  if (creditsMenu) creditsMenu->SetActive(false);
}

}  // namespace eg
