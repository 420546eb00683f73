/*
 * Writes the state of advertising as groups of keys into a JSON object that the caller has already
 * opened. The offer and the controller are looked up in the active scene, the house ads through
 * the installed provider, and each of these groups is left out when its source is absent. The list
 * of calls is written every time, even when empty. Writing it takes the calls out of the engine,
 * so a dump changes state and needs a mutable Engine.
 */
#include "app/AdsDump.h"

#include "ads/AdsInitializer.h"
#include "ads/HouseAdProvider.h"
#include "app/JsonWriter.h"
#include "menus/RemoveAdsButton.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace eg {

namespace {

// With no default case, a compiler can warn when a new enumerator is not handled here.
const char* ShowingName(HouseAdProvider::Showing showing) {
  switch (showing) {
    case HouseAdProvider::Showing::Interstitial:
      return "interstitial";
    case HouseAdProvider::Showing::Rewarded:
      return "rewarded";
    case HouseAdProvider::Showing::Nothing:
      break;
  }
  return "nothing";
}

}  // namespace

void AdsDump::Write(JsonWriter& json, Engine& engine) {
  WriteOffer(json, engine);
  WriteController(json, engine);
  WriteHouse(json, engine);
  WriteCalls(json, engine);
}

// A missing group means the scene has no such button, while offered as false means there is one
// but it is not active.
void AdsDump::WriteOffer(JsonWriter& json, const Engine& engine) {
  const Scene* scene = engine.ActiveScene();
  const RemoveAdsButton* offer = scene ? scene->FindFirst<RemoveAdsButton>(true) : nullptr;
  if (!offer) return;
  json.Key("removeAds").BeginObject().Field("cost", offer->cost);
  json.Field("offered", offer->Object().ActiveInTree());
  // A button with no window set reads as not shown.
  json.Field("windowShown", offer->RemoveAdsWindow && offer->RemoveAdsWindow->ActiveInTree());
  json.EndObject();
}

void AdsDump::WriteController(JsonWriter& json, const Engine& engine) {
  const Scene* scene = engine.ActiveScene();
  const AdsInitializer* ads = scene ? scene->FindFirst<AdsInitializer>(true) : nullptr;
  if (!ads) return;
  json.Key("adController").BeginObject().Field("started", ads->Started());
  json.Field("graceRuns", ads->graceRuns).Field("inGrace", ads->InGrace());
  json.Field("interstitialWaiting", ads->InterstitialWaiting()).EndObject();
}

void AdsDump::WriteHouse(JsonWriter& json, const Engine& engine) {
  const auto* house = dynamic_cast<const HouseAdProvider*>(engine.ads.Provider());
  if (!house) return;
  json.Key("houseAds").BeginObject();
  // Any fill other than Ready is written as failing.
  json.Field("fill", house->settings.fill == AdSettings::Fill::Ready ? "ready" : "failing");
  json.Field("loading", house->Loading()).Field("showing", ShowingName(house->Shown()));
  json.Field("secondsLeft", house->SecondsLeft()).EndObject();
}

void AdsDump::WriteCalls(JsonWriter& json, Engine& engine) {
  json.Key("adCalls").BeginArray();
  for (const AdCall& call : engine.ads.TakeCalls()) {
    // The object and its args array stay open across the inner loop and are closed in reverse
    // order; a call without arguments gets an empty array.
    json.BeginObject().Field("name", call.name).Key("args").BeginArray();
    for (const std::string& arg : call.args) json.String(arg);
    json.EndArray().EndObject();
  }
  json.EndArray();
}

}  // namespace eg
