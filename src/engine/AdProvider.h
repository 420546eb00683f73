#pragma once
#include <string>
#include <vector>

namespace eg {

// An advertising network, by the operations a game uses. What comes of them
// arrives later as AdEvents, which the engine's AdAgent holds.
class AdProvider {
 public:
  virtual ~AdProvider() = default;
  // Starts the network for the application's key and a list of ad units.
  virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
  // Starts loading an interstitial: ready or load failed follows.
  virtual void LoadInterstitial() = 0;
  // A loaded interstitial can be shown now.
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  // Shows a rewarded video without asking first whether one is available.
  virtual void ShowRewardedVideo() = 0;
  // The application went to the background (true) or came back (false).
  virtual void SetApplicationPaused(bool paused) = 0;
  // A diagnostic of the integration; nothing comes back.
  virtual void ValidateIntegration() = 0;
};

}  // namespace eg
