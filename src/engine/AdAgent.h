#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AdEvents.h"
#include "engine/AdProvider.h"

namespace eg {

// One call made to the advertising network, as the dump lists it.
struct AdCall {
  std::string name;  // "init", "load-interstitial", ...
  std::vector<std::string> args;
  friend bool operator==(const AdCall&, const AdCall&) = default;
};

// The engine's single agent of the advertising network: every call goes
// through it to the installed provider, and it keeps the calls made since
// they were last taken, for the dump and the tests. Without a provider the
// calls are kept and nothing happens.
class AdAgent : public AdProvider {
 public:
  // The most calls kept between two takes; the oldest go first.
  static constexpr size_t kKeptCalls = 256;

  AdEvents events;

  void Install(std::unique_ptr<AdProvider> provider);
  AdProvider* Provider() const { return provider_.get(); }

  void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  void ShowRewardedVideo() override;
  void SetApplicationPaused(bool paused) override;
  void ValidateIntegration() override;

  const std::vector<AdCall>& Calls() const { return calls_; }
  std::vector<AdCall> TakeCalls();

 private:
  void Keep(std::string name, std::vector<std::string> args = {});

  std::unique_ptr<AdProvider> provider_;
  std::vector<AdCall> calls_;
};

}  // namespace eg
