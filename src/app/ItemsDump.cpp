/*
 * Writes the state of the item bar, the shop, the wheel and the running effects as keyed groups,
 * so the caller must have a JSON object open. Write fixes their order, and each group looks up its
 * own part in the scene. A missing part leaves out its key, while a part that is there but holds
 * nothing gives an empty array. The groups share just the writer, so whatever one of them opens it
 * must also close before it returns.
 */
#include "app/ItemsDump.h"

#include "app/JsonWriter.h"
#include "board/EffectRun.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "items/ItemButton.h"
#include "items/ItemHolder.h"
#include "items/MiniShop.h"
#include "menus/FortuneWheel.h"
#include "menus/HoldNotice.h"
#include "menus/PrizeDisplay.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"

namespace eg {

namespace {

// The kind is written as name and number, into an object that the caller has opened.
void Kind(JsonWriter& json, CollectableType kind) {
  json.Field("kind", CollectableTypeName(kind)).Field("code", int32_t(kind));
}

// A missing label gives an empty text, so the field is still written.
std::string TextOf(const UIText* label) { return label ? label->text : std::string(); }

}  // namespace

void ItemsDump::Write(JsonWriter& json, const Scene& scene) {
  WriteBar(json, scene);
  WriteShop(json, scene);
  WriteWheel(json, scene);
  WriteEffects(json, scene);
}

void ItemsDump::WriteBar(JsonWriter& json, const Scene& scene) {
  const MiniShop* bar = scene.FindFirst<MiniShop>(true);
  if (!bar) return;
  json.Key("bar").BeginArray();
  // The order is the one FindIcon counts in: the first element here is the script's K = 1.
  for (const ItemHolder* icon : bar->Icons()) {
    json.BeginObject();
    Kind(json, icon->Item());
    json.Field("shown", icon->Object().ActiveInTree());
    // Written only when true; a missing field means the icon is not being dragged.
    if (icon->IsDragged()) json.Field("dragged", true);
    json.EndObject();
  }
  json.EndArray();
}

void ItemsDump::WriteShop(JsonWriter& json, const Scene& scene) {
  const GameManager* gm = scene.FindFirst<GameManager>(true);
  if (!gm || !gm->Ui().shopMenuUI) return;
  json.Key("shop").BeginObject().Field("shown", gm->ShopShown());
  json.Key("offers").BeginArray();
  for (const ItemButton* offer : scene.FindAll<ItemButton>(true)) {
    json.BeginObject();
    Kind(json, offer->type);
    json.Field("cost", offer->cost).Field("amount", offer->amount);
    json.Field("currency", offer->PaidInDarkPoints() ? "darkPoints" : "whitePoints");
    // The label texts stand beside the numbers, so the dump shows what is displayed as well as
    // what is stored.
    json.Field("costText", TextOf(offer->costText)).Field("amountText", TextOf(offer->amountText));
    json.EndObject();
  }
  json.EndArray().EndObject();
}

void ItemsDump::WriteWheel(JsonWriter& json, const Scene& scene) {
  const FortuneWheel* wheel = scene.FindFirst<FortuneWheel>(true);
  if (!wheel) return;
  json.Key("wheel").BeginObject();
  json.Field("shown", wheel->Object().ActiveInTree()).Field("spinning", wheel->isSpinning);
  json.Field("angle", wheel->Angle());
  // A wheel without a spin button is reported as not interactable.
  json.Field("interactable", wheel->spinBtn && wheel->spinBtn->interactable);
  // The cast selects the int32_t form of Field; a bare size_t would match several overloads
  // equally and not compile.
  json.Field("fantScores", wheel->fantScores).Field("sectors", int32_t(wheel->fants.size()));
  // The key is already out, so both branches below must write exactly one value.
  json.Key("prize");
  if (const auto& prize = wheel->LastPrize()) {
    json.BeginObject();
    Kind(json, prize->kind);
    json.Field("amount", prize->amount).Field("band", prize->band).Field("stop", prize->stop);
    json.EndObject();
  } else {
    json.Null();
  }
  const HoldNotice* notice = wheel->Object().FindBehaviour<HoldNotice>();
  // True needs all three: the behaviour, its notice object, and that object active in the tree.
  json.Field("shopNotice", notice && notice->notice && notice->notice->ActiveInTree());
  WritePrizeShown(json, scene);
  json.EndObject();
}

// The prize's picture on its way: null once it has arrived.
void ItemsDump::WritePrizeShown(JsonWriter& json, const Scene& scene) {
  json.Key("prizeShown");
  const PrizeDisplay* display = scene.FindFirst<PrizeDisplay>(true);
  // No display and a display with nothing shown both read as null.
  if (!display || !display->Shown()) {
    json.Null();
    return;
  }
  json.BeginObject();
  Kind(json, display->Kind());
  json.Field("text", TextOf(display->caption)).Field("flying", display->Flying());
  json.EndObject();
}

void ItemsDump::WriteEffects(JsonWriter& json, const Scene& scene) {
  const Map* map = scene.FindFirst<Map>(true);
  if (!map) return;
  json.Key("effects").BeginArray();
  for (const EffectRun* run : map->RunningEffects()) {
    json.BeginObject().Field("kind", EffectRun::KindName(run->kind));
    json.Key("centre").BeginArray().Int(run->square.centre.x).Int(run->square.centre.y).EndArray();
    json.Field("side", run->square.Side());
    // A bomb gets neither field; for the other kinds the gear flag decides which timing name is
    // written.
    if (run->kind != EffectRun::Kind::Bomb) {
      json.Field("field", run->isGearModifier ? "waitTime" : "moveTime");
      json.Field("warm", run->warm);
    }
    json.Field("sweeps", run->sweeps).Field("changed", int32_t(run->changed.size()));
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace eg
