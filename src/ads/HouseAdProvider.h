#pragma once
#include <string>
#include <vector>

#include "ads/AdSettings.h"
#include "engine/AdEvents.h"
#include "engine/AdProvider.h"
#include "engine/Ref.h"

namespace eg {

class HouseAdPanel;

// The game's own ad network: its ads are full-screen panels of the game
// scene (HouseAdPanel) that promote something of the game. An interstitial
// can be closed once its countdown has run; a rewarded ad earns its reward
// when its countdown has run, and can be skipped before, without it. Loads
// and countdowns run on real time and stand still while the application is
// in the background. Its events come on a later frame than the call that
// caused them, as a network's do. The app key is not needed: these ads are
// ours.
class HouseAdProvider : public AdProvider {
 public:
  enum class Showing { Nothing, Interstitial, Rewarded };

  HouseAdProvider(AdEvents& events, const AdSettings& settings);

  AdSettings settings;  // the fill and the timings are read at each use

  void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  void ShowRewardedVideo() override;
  void SetApplicationPaused(bool paused) override;
  void ValidateIntegration() override {}

  // The panel of a new game scene takes over: what the last scene had
  // asked for, loaded or shown ends with it.
  void Attach(HouseAdPanel& panel);
  bool IsAttached(const HouseAdPanel& panel) const { return panel_ == &panel; }
  // Once a frame, from the attached panel.
  void Advance(double realSeconds);
  // The panel's close button: an interstitial whose countdown has run
  // closes; a rewarded ad closes at any time, without its reward.
  void Close();
  // A press on the ad itself.
  void Click();

  Showing Shown() const { return showing_; }
  double SecondsLeft() const { return secondsLeft_; }
  bool Loading() const { return loading_; }

 private:
  bool Fills() const { return settings.fill == AdSettings::Fill::Ready; }
  HouseAdPanel* Panel() const { return panel_.Get(); }
  // An event for the next Advance: never from inside a call.
  void Later(AdEvents::Member event) { later_.push_back(event); }
  void Raise(AdEvents::Member event) { (events_.*event).Invoke(); }
  void Reset();
  void FinishLoad();
  void Count(double realSeconds);
  void EndShow();

  AdEvents& events_;
  Ref<HouseAdPanel> panel_;
  std::vector<AdEvents::Member> later_;
  bool interstitialUnit_ = false;  // initialised with the "interstitial" unit
  bool rewardedUnit_ = false;
  bool applicationPaused_ = false;
  bool loading_ = false;
  double loadLeft_ = 0;
  bool loaded_ = false;
  Showing showing_ = Showing::Nothing;
  double secondsLeft_ = 0;
  size_t nextPromotion_ = 0;
};

}  // namespace eg
