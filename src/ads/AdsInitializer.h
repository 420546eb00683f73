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
// when a piece is held then, at its release), and shows a rewarded ad for
// an Ad item, whose reward is a spin of the prize wheel. While an ad is up
// it holds the game, and every way an ad can end lets go; a rewarded ad
// closed before its reward also says so, and the game keeps the run paused
// under its pause window. With ads switched off it only lets go. The game
// hears the holds, the releases, the reward and the declined reward
// through the events.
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
  // The rewarded ad paid: a spin of the prize wheel. Raised before the
  // release, so the wheel takes the opponent before the ad lets go of it.
  Event<> OnReward;
  // The rewarded ad was closed before its reward.
  Event<> OnRewardDeclined;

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
  void Hold();
  // Lets go of the game once neither kind of ad is up.
  void Unpause();
  void EndInterstitial();
  void EndRewarded();
  void CloseRewarded();
  void GiveReward();

  bool started = false;
  // Each kind of ad holds the game on its own: one ending under the other
  // must not start the game behind the other.
  bool interstitialUp = false;
  bool rewardedUp = false;
  bool waiting = false;  // ready while a piece was held
  std::vector<std::pair<Event<>*, Event<>::Token>> subscriptions;
  Event<bool>::Token applicationPauseToken = 0;
};

}  // namespace eg
