#include "ads/AdsInitializer.h"

#include "ads/AdUnits.h"
#include "types/PrefKeys.h"
#include "engine/Engine.h"

namespace eg {

std::span<const AdsInitializer::Handling> AdsInitializer::Handlings() {
  using A = AdsInitializer;
  static constexpr Handling kHandlings[] = {
      {&AdEvents::impressionDataReady, nullptr, &A::ValidateIntegration, false},
      {&AdEvents::interstitialReady, kFullAdReady, &A::InterstitialReady, true},
      {&AdEvents::interstitialLoadFailed, kFullAdLoadFailed, &A::EndInterstitial, false},
      {&AdEvents::interstitialOpened, kFullAdOpened, nullptr, false},
      {&AdEvents::interstitialClicked, kFullAdClicked, nullptr, false},
      {&AdEvents::interstitialShown, nullptr, nullptr, false},
      {&AdEvents::interstitialShowFailed, kFullAdShowFailed, &A::EndInterstitial, false},
      {&AdEvents::interstitialClosed, kFullAdClosed, &A::EndInterstitial, false},
      {&AdEvents::rewardedOpened, kRewardAdOpen, nullptr, false},
      // Closed before the reward: the pause window takes the hold (see the class).
      {&AdEvents::rewardedClosed, kRewardAdClosed, &A::CloseRewarded, false},
      {&AdEvents::rewardedAvailable, kRewardAdAvailable, nullptr, false},
      {&AdEvents::rewardedUnavailable, kRewardAdUnavailable, &A::EndRewarded, false},
      {&AdEvents::rewardedShowFailed, kRewardAdShowFailed, &A::EndRewarded, false},
      {&AdEvents::rewardedEarned, kRewardAdRewarded, &A::GiveReward, false},
      {&AdEvents::rewardedClicked, nullptr, nullptr, false},
  };
  return kHandlings;
}

void AdsInitializer::OnStart() {
  if (GetEngine().prefs.GetText(prefs::kAdsEnabled, prefs::kTrue) != prefs::kTrue) {
    Unpause();
    return;
  }
  InitializeAds();
  // Drawn in the grace runs too, so that they play the random numbers as before.
  const bool drawn = GetEngine().random.Between(0, 1) == 0;
  if (drawn && !InGrace()) LoadInterstitialAd();
}

bool AdsInitializer::InGrace() const {
  return GetEngine().prefs.GetInteger(prefs::kFinishedRuns, 0) < graceRuns;
}

void AdsInitializer::OnDestroyed() {
  // The handlers capture this, so any left registered would call into a destroyed object.
  for (auto [event, token] : subscriptions) event->Remove(token);
  subscriptions.clear();
  if (applicationPauseToken) GetEngine().onApplicationPause.Remove(applicationPauseToken);
}

void AdsInitializer::InitializeAds() {
  AdAgent& ads = GetEngine().ads;
  // The handlers are added after both calls. The house provider queues what Init causes, so its
  // rewardedAvailable still reaches them.
  ads.Init(appkey, {ad_units::kRewarded});
  ads.Init(appkey, {ad_units::kInterstitial});
  Subscribe();
  started = true;
}

void AdsInitializer::Subscribe() {
  Engine& engine = GetEngine();
  for (const Handling& handling : Handlings()) {
    Event<>* event = &(engine.ads.events.*handling.event);
    subscriptions.emplace_back(event, event->Add([this, &handling] { Handle(handling); }));
  }
  applicationPauseToken = engine.onApplicationPause.Add(
      [&engine](bool paused) { engine.ads.SetApplicationPaused(paused); });
}

void AdsInitializer::Handle(const Handling& handling) {
  Log& log = GetEngine().log;
  if (handling.logLine && !handling.logAfterAction) log.Write(handling.logLine);
  // For interstitialReady the action comes before the line, so the log reads "FullAd: Show" and
  // then "FullAd: Loaded and ready to show".
  if (handling.action) (this->*handling.action)();
  if (handling.logLine && handling.logAfterAction) log.Write(handling.logLine);
}

void AdsInitializer::LoadInterstitialAd() {
  GetEngine().ads.LoadInterstitial();
  GetEngine().log.Write(kFullAdLoad);
}

void AdsInitializer::ShowInterstitialAd() {
  interstitialUp = true;
  Hold();
  AdAgent& ads = GetEngine().ads;
  if (ads.IsInterstitialReady()) {
    GetEngine().log.Write(kFullAdShow);
    ads.ShowInterstitial();
    return;
  }
  GetEngine().log.Write(kFullAdNotReady);
  EndInterstitial();
}

// A full-screen ad must not take the piece out of the player's hand.
void AdsInitializer::InterstitialReady() {
  if (pieceHeld && pieceHeld()) {
    waiting = true;
    return;
  }
  ShowInterstitialAd();
}

void AdsInitializer::ShowWaitingInterstitial() {
  if (!waiting) return;
  waiting = false;
  ShowInterstitialAd();
}

void AdsInitializer::LoadRewardAd() {
  // An Ad item can still turn up with ads off (a board saved before they
  // were switched off): with no network to ask, the reward comes at once.
  if (!started) {
    OnReward.Invoke();
    return;
  }
  rewardedUp = true;
  Hold();
  GetEngine().ads.ShowRewardedVideo();
  GetEngine().log.Write(kRewardAdLoad);
}

void AdsInitializer::ValidateIntegration() { GetEngine().ads.ValidateIntegration(); }

void AdsInitializer::Hold() { OnHoldGame.Invoke(); }

void AdsInitializer::Unpause() {
  if (!interstitialUp && !rewardedUp) OnReleaseGame.Invoke();
}

void AdsInitializer::EndInterstitial() {
  interstitialUp = false;
  Unpause();
}

// The network's word that no rewarded ad is to be had, at its start too.
void AdsInitializer::EndRewarded() {
  rewardedUp = false;
  Unpause();
}

void AdsInitializer::CloseRewarded() {
  if (!rewardedUp) return;  // after the reward, or none was shown
  rewardedUp = false;
  OnRewardDeclined.Invoke();
  Unpause();
}

void AdsInitializer::GiveReward() {
  rewardedUp = false;
  OnReward.Invoke();
  Unpause();
}

}  // namespace eg
