/*
 * Each call is noted in calls_ under a text name and forwarded to the provider if one is
 * installed. IsInterstitialReady alone asks the provider before noting the call.
 */
#include "engine/AdAgent.h"

namespace eg {

// Takes ownership and destroys the provider installed before; null leaves the agent without one.
void AdAgent::Install(std::unique_ptr<AdProvider> provider) { provider_ = std::move(provider); }

void AdAgent::Keep(std::string name, std::vector<std::string> args) {
  // Room is made before adding, so the list never exceeds kKeptCalls.
  if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin());
  calls_.push_back({std::move(name), std::move(args)});
}

std::vector<AdCall> AdAgent::TakeCalls() {
  // The swap hands over the whole list and leaves calls_ empty for the next take.
  std::vector<AdCall> taken;
  taken.swap(calls_);
  return taken;
}

void AdAgent::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  std::vector<std::string> args{appKey};
  args.insert(args.end(), adUnits.begin(), adUnits.end());
  Keep("init", std::move(args));
  if (provider_) provider_->Init(appKey, adUnits);
}

void AdAgent::LoadInterstitial() {
  Keep("load-interstitial");
  if (provider_) provider_->LoadInterstitial();
}

bool AdAgent::IsInterstitialReady() {
  // Not ready when there is no provider.
  const bool ready = provider_ && provider_->IsInterstitialReady();
  Keep("is-interstitial-ready");
  return ready;
}

void AdAgent::ShowInterstitial() {
  Keep("show-interstitial");
  if (provider_) provider_->ShowInterstitial();
}

void AdAgent::ShowRewardedVideo() {
  Keep("show-rewarded-video");
  if (provider_) provider_->ShowRewardedVideo();
}

void AdAgent::SetApplicationPaused(bool paused) {
  Keep("set-application-paused", {paused ? "true" : "false"});
  if (provider_) provider_->SetApplicationPaused(paused);
}

void AdAgent::ValidateIntegration() {
  Keep("validate-integration");
  if (provider_) provider_->ValidateIntegration();
}

}  // namespace eg
