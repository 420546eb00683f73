// The script commands of advertising. Events raised by a script come at
// once, between frames, as a network delivers them on the main thread.
#include "app/AdScriptCommands.h"

#include <memory>

#include "ads/AdsInitializer.h"
#include "ads/HouseAdProvider.h"
#include "app/ScriptCall.h"
#include "engine/ScriptedAdProvider.h"

namespace eg::ad_commands {

namespace {

constexpr const char* kNotScripted = "the scripted network is not installed (ad-provider script)";
constexpr const char* kNotHouse = "the house ads are not installed (ad-provider house)";

// The cast gives null both when no provider is installed and when another kind is, so callers
// answer kNotHouse in either case.
HouseAdProvider* House(ScriptCall& call) {
  return dynamic_cast<HouseAdProvider*>(call.engine.ads.Provider());
}

}  // namespace

// A newly installed house provider is built with default AdSettings, so values that Fill or
// Timings gave an earlier one are not carried over.
ScriptError Provider(ScriptCall& call) {
  AdAgent& ads = call.engine.ads;
  const std::string& which = call.Argument(0);
  if (which == "script")
    ads.Install(std::make_unique<ScriptedAdProvider>());
  else if (which == "house")
    ads.Install(std::make_unique<HouseAdProvider>(ads.events, AdSettings{}));
  else
    return call.Misused();
  return std::nullopt;
}

// The events belong to the agent, not to a provider, so this works whichever network is installed.
ScriptError RaiseEvent(ScriptCall& call) {
  Event<>* event = call.engine.ads.events.Find(call.Argument(0));
  if (!event) return "unknown ad event";
  event->Invoke();
  return std::nullopt;
}

// The arguments are checked before the provider, so a misspelt one counts as misuse even when the
// scripted network is absent. The answer must be exactly "true" or "false".
ScriptError Ready(ScriptCall& call) {
  const std::string& answer = call.Argument(1);
  if (call.Argument(0) != "interstitial" || (answer != "true" && answer != "false"))
    return call.Misused();
  auto* scripted = dynamic_cast<ScriptedAdProvider*>(call.engine.ads.Provider());
  if (!scripted) return kNotScripted;
  scripted->interstitialReady = answer == "true";
  return std::nullopt;
}

ScriptError Fill(ScriptCall& call) {
  HouseAdProvider* house = House(call);
  if (!house) return kNotHouse;
  // An empty ScriptError means success, so the body runs only when Set gives a reason for
  // refusing.
  if (ScriptError why = house->settings.Set(AdSettings::kFill, call.Argument(0))) return why;
  return std::nullopt;
}

ScriptError Timings(ScriptCall& call) {
  HouseAdProvider* house = House(call);
  if (!house) return kNotHouse;
  // The values go into a copy first, so they apply together or not at all: if the second is
  // refused, the first has changed only the copy.
  AdSettings changed = house->settings;
  constexpr const char* kNames[] = {AdSettings::kLoadSeconds, AdSettings::kCloseSeconds,
                                    AdSettings::kRewardSeconds};
  for (size_t i = 0; i < 3; ++i)
    if (ScriptError why = changed.Set(kNames[i], call.Argument(i))) return why;
  house->settings = changed;
  return std::nullopt;
}

// Goes through the scene's controller, not the provider, so it needs a scene that holds one.
ScriptError Request(ScriptCall& call) {
  AdsInitializer* ads = call.Find<AdsInitializer>();
  if (!ads) return "no ad controller in this scene";
  const std::string& what = call.Argument(0);
  if (what == "interstitial")
    ads->LoadInterstitialAd();
  else if (what == "rewarded")
    ads->LoadRewardAd();
  else
    return call.Misused();
  return std::nullopt;
}

}  // namespace eg::ad_commands
