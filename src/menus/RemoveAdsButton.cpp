/*
 * Finds the menu's manager at creation and takes the balance from it twice: for the confirmation's
 * text, and again on accepting, when it decides. The stored flag hides the offer at start.
 */
#include "menus/RemoveAdsButton.h"

#include <string>

#include "types/PrefKeys.h"
#include "menus/MainMenuManager.h"
#include "engine/Engine.h"
#include "engine/UIGraphic.h"

namespace eg {

void RemoveAdsButton::OnCreate() { manager = GetScene().FindFirst<MainMenuManager>(true); }

void RemoveAdsButton::OnStart() {
  // A missing entry counts as ads on, so the offer shows.
  if (GetEngine().prefs.GetText(prefs::kAdsEnabled, prefs::kTrue) == prefs::kFalse)
    Object().SetActive(false);
}

void RemoveAdsButton::RemoveAds() {
  if (balanceText) {
    const int32_t held = manager ? manager->DarkPoints() : 0;
    balanceText->text = "You need " + std::to_string(cost) + " dark points and hold " +
                        std::to_string(held) + ".\nThey are not spent.";
  }
  if (RemoveAdsWindow) RemoveAdsWindow->SetActive(true);
}

void RemoveAdsButton::Buy() {
  // Holding exactly the cost is enough; without a manager nothing is granted.
  if (!manager || manager->DarkPoints() < cost) return;
  GetEngine().prefs.SetText(prefs::kAdsEnabled, prefs::kFalse);
  Back();
  Object().SetActive(false);
}

void RemoveAdsButton::Back() {
  if (RemoveAdsWindow) RemoveAdsWindow->SetActive(false);
}

}  // namespace eg
