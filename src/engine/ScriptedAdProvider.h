#pragma once
#include "engine/AdProvider.h"

namespace eg {

// A network that does nothing of its own: whoever installs it (a script, a
// test) raises the events and says whether an interstitial is ready.
class ScriptedAdProvider : public AdProvider {
 public:
  bool interstitialReady = false;

  void Init(const std::string&, const std::vector<std::string>&) override {}
  void LoadInterstitial() override {}
  bool IsInterstitialReady() override { return interstitialReady; }
  void ShowInterstitial() override {}
  void ShowRewardedVideo() override {}
  void SetApplicationPaused(bool) override {}
  void ValidateIntegration() override {}
};

}  // namespace eg
