/*
 * Ties the text name of an advertising event to its member of AdEvents in one constant table,
 * which Names hands out whole and Find searches in order.
 */
#include "engine/AdEvents.h"

namespace eg {

namespace {

// An event left out here can still be raised through its member, but Find returns nullptr for its
// name.
constexpr AdEvents::Named kNames[] = {
    {"impression-data-ready", &AdEvents::impressionDataReady},
    {"interstitial-ready", &AdEvents::interstitialReady},
    {"interstitial-load-failed", &AdEvents::interstitialLoadFailed},
    {"interstitial-opened", &AdEvents::interstitialOpened},
    {"interstitial-clicked", &AdEvents::interstitialClicked},
    {"interstitial-shown", &AdEvents::interstitialShown},
    {"interstitial-show-failed", &AdEvents::interstitialShowFailed},
    {"interstitial-closed", &AdEvents::interstitialClosed},
    {"rewarded-opened", &AdEvents::rewardedOpened},
    {"rewarded-closed", &AdEvents::rewardedClosed},
    {"rewarded-available", &AdEvents::rewardedAvailable},
    {"rewarded-unavailable", &AdEvents::rewardedUnavailable},
    {"rewarded-show-failed", &AdEvents::rewardedShowFailed},
    {"rewarded-earned", &AdEvents::rewardedEarned},
    {"rewarded-clicked", &AdEvents::rewardedClicked},
};

}  // namespace

std::span<const AdEvents::Named> AdEvents::Names() { return kNames; }

Event<>* AdEvents::Find(std::string_view name) {
  // The table holds member pointers, so one table serves every AdEvents; the match is applied to
  // this object.
  for (const Named& n : kNames)
    if (n.name == name) return &(this->*n.event);
  return nullptr;
}

}  // namespace eg
