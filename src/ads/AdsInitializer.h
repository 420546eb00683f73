#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/AdEvents.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace eg {

// The game scene's one contact with the ad network. It starts the network,
// asks for an interstitial at about every second start of the scene once
// the player is past the grace runs and shows it once it has loaded (or,
// when a piece is held then, at its release), and shows a rewarded ad for an Ad item, whose
// reward is a spin of the prize wheel. While an ad is up the game is paused,
// and every way an ad can end unpauses it, but one: a rewarded ad closed
// before its reward leaves the game paused until the pause window's Resume.
// With ads switched off it only unpauses. The game hears the holds, the
// releases and the reward through the three events.
class AdsInitializer : public Behaviour {
 public:
  // The log lines, as they have always read ("Avaiable" too).
  static constexpr const char* kFullAdLoad = "FullAd: Load";
  static constexpr const char* kFullAdShow = "FullAd: Show";
  static constexpr const char* kFullAdNotReady = "FullAd: Unpause because not ready";
  static constexpr const char* kFullAdReady = "FullAd: Loaded and ready to show";
  static constexpr const char* kFullAdLoadFailed = "FullAd: Load Failed";
  static constexpr const char* kFullAdOpened = "FullAd: Opened";
  static constexpr const char* kFullAdClicked = "FullAd: Clicked";
  static constexpr const char* kFullAdShowFailed = "FullAd: Show Failed";
  static constexpr const char* kFullAdClosed = "FullAd: Closed by click";
  static constexpr const char* kRewardAdLoad = "RewardAd: Load";
  static constexpr const char* kRewardAdOpen = "RewardAd: Open";
  static constexpr const char* kRewardAdClosed = "RewardAd: Closed";
  static constexpr const char* kRewardAdAvailable = "RewardAd: Ready [Avaiable]";
  static constexpr const char* kRewardAdUnavailable = "RewardAd: Failed [Unavailable]";
  static constexpr const char* kRewardAdShowFailed = "RewardAd: Failed to show";
  static constexpr const char* kRewardAdRewarded = "RewardAd: Rewarded";

  std::string appkey;  // scene-configured: the key configured for this build
  // Scene-configured: no interstitial is asked for until the player has
  // finished this many runs ("FinishedRuns"), so a new player's first runs
  // open on the game.
  int32_t graceRuns = 0;
  // Whether the player holds a piece now: an interstitial that becomes ready
  // then waits for the release (ShowWaitingInterstitial).
  std::function<bool()> pieceHeld;

  // An ad is about to cover the game: it stands still.
  Event<> OnHoldGame;
  // The ad is over, or none came: the game goes on.
  Event<> OnReleaseGame;
  // The rewarded ad paid: a spin of the prize wheel.
  Event<> OnReward;

  void OnStart() override;
  void OnDestroyed() override;

  void LoadInterstitialAd();
  void ShowInterstitialAd();
  void LoadRewardAd();
  // The release of a held piece: an interstitial that became ready while it
  // was held shows now.
  void ShowWaitingInterstitial();
  // The network was started in this scene (ads are on).
  bool Started() const { return started; }
  // The player has not yet finished the grace runs: the start asks for no interstitial.
  bool InGrace() const;
  bool InterstitialWaiting() const { return waiting; }

 private:
  // What the game does on one of the network's events.
  struct Handling {
    AdEvents::Member event;
    const char* logLine;               // nullptr: none
    void (AdsInitializer::*action)();  // nullptr: none
    bool logAfterAction;
  };
  static std::span<const Handling> Handlings();

  void InitializeAds();
  void Subscribe();
  void Handle(const Handling& handling);
  void InterstitialReady();
  void ValidateIntegration();
  void Unpause();
  void GiveReward();

  bool started = false;
  bool waiting = false;  // ready while a piece was held
  std::vector<std::pair<Event<>*, Event<>::Token>> subscriptions;
  Event<bool>::Token applicationPauseToken = 0;
};

}  // namespace eg
