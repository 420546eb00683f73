/*
 * Turns the ad windows on and off and passes frame time and button presses to the house provider.
 * Provider() looks the provider up at each use, so a provider of another kind yields null and
 * every call ends there. OnCreate attaches the panel, and OnFrame attaches it again if the
 * provider lost it, before handing over the time. Presses count only while this panel is the
 * attached one.
 */
#include "ads/HouseAdPanel.h"

#include <cmath>
#include <string>

#include "ads/HouseAdProvider.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"

namespace eg {

namespace {

void SetActive(SceneObject* o, bool active) {
  if (o) o->SetActive(active);
}

// Whole seconds, rounded up: "5" until the last of the five has run.
std::string WholeSeconds(double seconds) { return std::to_string(int(std::ceil(seconds - 1e-9))); }

}  // namespace

HouseAdProvider* HouseAdPanel::Provider() const {
  return dynamic_cast<HouseAdProvider*>(GetEngine().ads.Provider());
}

void HouseAdPanel::OnCreate() {
  Hide();
  if (HouseAdProvider* house = Provider()) house->Attach(*this);
}

void HouseAdPanel::OnFrame() {
  HouseAdProvider* house = Provider();
  if (!house) return;
  if (!house->IsAttached(*this)) house->Attach(*this);
  house->Advance(GetEngine().time.realDelta);
}

void HouseAdPanel::Close() {
  if (HouseAdProvider* house = Provider(); house && house->IsAttached(*this)) house->Close();
}

void HouseAdPanel::Click() {
  if (HouseAdProvider* house = Provider(); house && house->IsAttached(*this)) house->Click();
}

void HouseAdPanel::ShowInterstitial(size_t promotion) {
  Hide();
  SetActive(interstitialWindow, true);
  // The promotion number may exceed the list: with three promotions, 7 shows index 1. An empty
  // list never enters the loop, so nothing is divided by zero.
  for (size_t i = 0; i < promotions.size(); ++i)
    SetActive(promotions[i], i == promotion % promotions.size());
}

void HouseAdPanel::ShowRewarded() {
  Hide();
  SetActive(rewardedWindow, true);
}

void HouseAdPanel::ShowCountdown(double secondsLeft, double seconds) {
  const bool over = secondsLeft <= 0;
  SetActive(closeButton, over);
  if (interstitialCountdown) {
    interstitialCountdown->text = over ? "" : "Close in " + WholeSeconds(secondsLeft);
  }
  if (rewardedCountdown) rewardedCountdown->text = "Your spin in " + WholeSeconds(secondsLeft);
  // With 2 of 5 seconds left the bar's right anchor is at 0.6; a length of zero counts as full.
  if (rewardedProgress)
    rewardedProgress->anchorMax.x = seconds > 0 ? float(1 - secondsLeft / seconds) : 1;
}

void HouseAdPanel::Hide() {
  SetActive(interstitialWindow, false);
  SetActive(rewardedWindow, false);
}

}  // namespace eg
