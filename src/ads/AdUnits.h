#pragma once

namespace eg::ad_units {

// The two ad units the game starts the network with.
inline constexpr const char* kRewarded = "rewardedvideo";
inline constexpr const char* kInterstitial = "interstitial";

}  // namespace eg::ad_units
