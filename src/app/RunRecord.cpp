/*
 * Turns one run's totals into a single JSON object. ToJson feeds one JsonWriter from top to
 * bottom, and the helpers add a key and its whole value to the object open at that moment, so they
 * must be called between a BeginObject and its EndObject. The order of the calls is the order of
 * the keys in the output.
 */
#include "app/RunRecord.h"

#include "app/JsonWriter.h"

namespace eg {

namespace {

void TallyField(JsonWriter& json, std::string_view key, const RunRecord::Tally& tally) {
  json.Key(key).BeginObject();
  for (const auto& [name, count] : tally) json.Field(name, count);
  json.EndObject();
}

void CurrencyField(JsonWriter& json, std::string_view key, const RunRecord::Currency& c) {
  json.Key(key).BeginObject();
  json.Field("earned", c.earned).Field("spent", c.spent).Field("held", c.held);
  json.EndObject();
}

void KingTakenField(JsonWriter& json, const std::optional<RunRecord::KingTaken>& taken) {
  // The key is written either way: null stands for a run in which no fight took the king.
  json.Key("kingTaken");
  if (!taken) {
    json.Null();
    return;
  }
  // The key "from" is now owed a value, so both branches below must write exactly one: the pair
  // [x, y], or null when the taker's starting cell is not known.
  json.BeginObject().Field("by", taken->by).Key("from");
  if (taken->from)
    json.BeginArray().Int(taken->from->x).Int(taken->from->y).EndArray();
  else
    json.Null();
  json.Field("score", taken->score).Field("band", taken->band);
  json.Field("gameSeconds", taken->gameSeconds).EndObject();
}

}  // namespace

std::string RunRecord::ToJson() const {
  JsonWriter json;
  json.BeginObject();
  json.Key("seed").Unsigned(seed);
  json.Field("end", end).Field("score", score).Field("deepestRow", deepestRow);
  json.Field("gameSeconds", gameSeconds).Field("frames", frames);
  // Entry i of scoreOverTime belongs to game second (i + 1) * sampleSeconds: at 10 seconds a
  // sample, the third entry is the score at 30.
  json.Field("sampleSeconds", kSampleSeconds).Key("scoreOverTime").BeginArray();
  for (int32_t s : scoreOverTime) json.Int(s);
  json.EndArray().Key("checkpointSeconds").BeginArray();
  for (double t : checkpointSeconds) json.Double(t);
  json.EndArray().Field("band", band).Key("bandTops").BeginArray();
  for (int32_t top : bandTops) json.Int(top);
  json.EndArray();
  KingTakenField(json, kingTaken);
  TallyField(json, "piecesLost", piecesLost);
  TallyField(json, "piecesLeftBehind", piecesLeftBehind);
  TallyField(json, "enemiesTaken", enemiesTaken);
  json.Key("items").BeginObject();
  TallyField(json, "collected", itemsCollected);
  TallyField(json, "used", itemsUsed);
  TallyField(json, "bought", itemsBought);
  TallyField(json, "won", itemsWon);
  json.EndObject();
  CurrencyField(json, "whitePoints", whitePoints);
  CurrencyField(json, "darkPoints", darkPoints);
  // Prizes go out as a list of [kind, amount] pairs, not a tally, so repeats and their order
  // survive.
  json.Field("spins", spins).Key("wheelPrizes").BeginArray();
  for (const auto& [kind, amount] : wheelPrizes)
    json.BeginArray().String(kind).Int(amount).EndArray();
  json.EndArray().Key("ads").BeginObject();
  json.Field("interstitials", ads.interstitials).Field("rewarded", ads.rewarded);
  json.Field("rewards", ads.rewards).EndObject();
  json.Key("darkPrices").BeginObject();
  for (const auto& [name, cost] : darkPrices) json.Field(name, cost);
  json.EndObject();
  json.EndObject();
  return json.Text();
}

}  // namespace eg
