#pragma once
#include <span>
#include <string_view>

#include "engine/Event.h"

namespace eg {

// What an advertising network reports. A provider raises these on the main
// thread between frames' calls, never from inside one of its operations, so
// a handler may call the provider again.
struct AdEvents {
  Event<> impressionDataReady;
  Event<> interstitialReady;
  Event<> interstitialLoadFailed;
  Event<> interstitialOpened;
  Event<> interstitialClicked;
  Event<> interstitialShown;
  Event<> interstitialShowFailed;
  Event<> interstitialClosed;
  Event<> rewardedOpened;
  Event<> rewardedClosed;
  Event<> rewardedAvailable;
  Event<> rewardedUnavailable;
  Event<> rewardedShowFailed;
  Event<> rewardedEarned;
  Event<> rewardedClicked;

  using Member = Event<> AdEvents::*;
  struct Named {
    std::string_view name;  // "interstitial-ready", as scripts and logs name it
    Member event;
  };
  // Every event, in the order above.
  static std::span<const Named> Names();
  // The event of that name; nullptr for none.
  Event<>* Find(std::string_view name);
};

}  // namespace eg
