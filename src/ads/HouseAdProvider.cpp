/*
 * Runs the house ads as a small state machine: a load counts down to ready or failed, and a shown
 * ad counts down to being closable or to its reward. Requests change the state at once but queue
 * their events in later_, which the next Advance raises before it moves the clocks. Ends of loads
 * and countdowns, and button presses, raise theirs directly. Without an attached panel, requests
 * to load or show fail.
 */
#include "ads/HouseAdProvider.h"

#include <algorithm>

#include "ads/AdUnits.h"
#include "ads/HouseAdPanel.h"

namespace eg {

// The settings are copied, but the events are held by reference and must outlive the provider.
HouseAdProvider::HouseAdProvider(AdEvents& events, const AdSettings& settings)
    : settings(settings), events_(events) {}

void HouseAdProvider::Attach(HouseAdPanel& panel) {
  Reset();
  panel_ = Ref<HouseAdPanel>(panel);
}

// Queued events are dropped too, so a new scene does not hear the old one's. The initialised
// units, the background flag and the promotion count survive.
void HouseAdProvider::Reset() {
  later_.clear();
  loading_ = loaded_ = false;
  showing_ = Showing::Nothing;
  secondsLeft_ = 0;
}

void HouseAdProvider::Init(const std::string&, const std::vector<std::string>& adUnits) {
  // Units add up over several calls, and names other than the two known ones are ignored.
  for (const std::string& unit : adUnits) {
    if (unit == ad_units::kInterstitial) interstitialUnit_ = true;
    if (unit != ad_units::kRewarded) continue;
    rewardedUnit_ = true;
    Later(Fills() ? &AdEvents::rewardedAvailable : &AdEvents::rewardedUnavailable);
  }
}

void HouseAdProvider::LoadInterstitial() {
  if (!interstitialUnit_ || !Panel()) return Later(&AdEvents::interstitialLoadFailed);
  // A repeated request adds no event of its own; with an ad already loaded, no new ready event
  // follows.
  if (loading_ || loaded_) return;  // the one on its way, or the one there, will do
  loading_ = true;
  loadLeft_ = settings.loadSeconds;
}

bool HouseAdProvider::IsInterstitialReady() { return loaded_ && showing_ == Showing::Nothing; }

void HouseAdProvider::ShowInterstitial() {
  HouseAdPanel* panel = Panel();
  if (!IsInterstitialReady() || !panel) return Later(&AdEvents::interstitialShowFailed);
  // Showing uses up the load, so the next interstitial needs a new LoadInterstitial.
  loaded_ = false;
  showing_ = Showing::Interstitial;
  secondsLeft_ = settings.closeSeconds;
  panel->ShowInterstitial(nextPromotion_++);
  panel->ShowCountdown(secondsLeft_, settings.closeSeconds);
  Later(&AdEvents::interstitialOpened);
  Later(&AdEvents::impressionDataReady);
  Later(&AdEvents::interstitialShown);
}

void HouseAdProvider::ShowRewardedVideo() {
  HouseAdPanel* panel = Panel();
  if (!rewardedUnit_ || !Fills() || !panel || showing_ != Showing::Nothing)
    return Later(&AdEvents::rewardedShowFailed);
  showing_ = Showing::Rewarded;
  secondsLeft_ = settings.rewardSeconds;
  panel->ShowRewarded();
  panel->ShowCountdown(secondsLeft_, settings.rewardSeconds);
  Later(&AdEvents::rewardedOpened);
  Later(&AdEvents::impressionDataReady);
}

void HouseAdProvider::SetApplicationPaused(bool paused) { applicationPaused_ = paused; }

void HouseAdProvider::Advance(double realSeconds) {
  // Handlers may call again: what they cause waits for the next frame.
  std::vector<AdEvents::Member> due;
  // The swap also keeps the loop valid: a handler's push_back goes to later_, not to the vector
  // being walked.
  due.swap(later_);
  for (AdEvents::Member event : due) Raise(event);
  // In the background queued events are still raised; just the clocks below stand still.
  if (applicationPaused_) return;
  // An ad shown by a handler during this frame counts from the next one.
  const Showing counted = showing_;
  // A load ends only on a free screen, so that its ready never lands on
  // another ad.
  if (loading_ && showing_ == Showing::Nothing) {
    // Unlike a shown ad, a load that a handler started in this frame is already charged this
    // frame's time.
    loadLeft_ -= realSeconds;
    if (loadLeft_ <= 0) FinishLoad();
  }
  if (counted != Showing::Nothing && showing_ == counted) Count(realSeconds);
}

void HouseAdProvider::FinishLoad() {
  // The state must be settled before the event: the ready handler may ask IsInterstitialReady and
  // show the ad from inside Raise. The fill counts as it is now, not as it was when the load
  // began.
  loading_ = false;
  loaded_ = Fills();
  Raise(loaded_ ? &AdEvents::interstitialReady : &AdEvents::interstitialLoadFailed);
}

void HouseAdProvider::Count(double realSeconds) {
  secondsLeft_ = std::max(0.0, secondsLeft_ - realSeconds);
  const bool rewarded = showing_ == Showing::Rewarded;
  if (HouseAdPanel* panel = Panel())
    panel->ShowCountdown(secondsLeft_, rewarded ? settings.rewardSeconds : settings.closeSeconds);
  // An interstitial stays up at zero until Close; a rewarded ad ends by itself.
  if (!rewarded || secondsLeft_ > 0) return;
  // Ended before the events, so a handler finds the screen free. The reward comes before the
  // close.
  EndShow();
  Raise(&AdEvents::rewardedEarned);
  Raise(&AdEvents::rewardedClosed);
}

void HouseAdProvider::EndShow() {
  showing_ = Showing::Nothing;
  secondsLeft_ = 0;
  if (HouseAdPanel* panel = Panel()) panel->Hide();
}

void HouseAdProvider::Close() {
  // A press before the countdown has run is ignored. The clamp in Count makes the end exactly
  // zero.
  if (showing_ == Showing::Interstitial && secondsLeft_ <= 0) {
    EndShow();
    Raise(&AdEvents::interstitialClosed);
  } else if (showing_ == Showing::Rewarded) {
    EndShow();
    Raise(&AdEvents::rewardedClosed);
  }
}

void HouseAdProvider::Click() {
  if (showing_ == Showing::Interstitial) Raise(&AdEvents::interstitialClicked);
  if (showing_ == Showing::Rewarded) Raise(&AdEvents::rewardedClicked);
}

}  // namespace eg
