// The spawn table: score bands with their piece and item rows.
#include "spawning/CustomScore.h"

#include <utility>

#include "platform/Engine.h"
#include "spawning/SpawnLines.h"

namespace eg {

namespace {

constexpr const char* kAboveEveryBand =
    "There should not be genetarion when Score is bigger than MaxScore "
    "[SpawnSettings.GetKeyFromScore Error]";
constexpr std::string_view kBand = "a colour line";
constexpr std::string_view kRowOrClose = "a colour line or \"}\"";
constexpr std::string_view kOpen = "\"{\"";

// Walks to the first element with a strictly greater Percentage, so equal
// ones keep their reading order.
template <class Ptr, class T>
int InsertInOrder(std::vector<Ptr>& list, T&& item) {
  size_t at = 0;
  while (at < list.size() && !(list[at]->Percentage > item.Percentage)) ++at;
  using Element = typename Ptr::element_type;
  list.insert(list.begin() + std::ptrdiff_t(at), std::make_unique<Element>(std::forward<T>(item)));
  return int(at);
}

// Thresholds are cumulative: one draw, first row at or above it.
template <class Ptr>
auto PickRow(const std::vector<Ptr>& rows, Random& random) -> decltype(rows.front().get()) {
  const float r = random.Value();
  for (const Ptr& row : rows)
    if (r <= row->Percentage) return row.get();
  return nullptr;
}

CustomScore::PieceKey ReadPieceRow(const SpawnLines& in, size_t r) {
  const Rgba color = in.Colour(r, kRowOrClose);
  const float percentage = in.Decimal(r + 1);
  std::string formation = in.Text(r + 2, "a formation");
  const float minSpeed = in.Decimal(r + 3);
  const float maxSpeed = in.Decimal(r + 4);
  const float minGear = in.Decimal(r + 5);
  const float maxGear = in.Decimal(r + 6);
  return {color, percentage, std::move(formation), minSpeed, maxSpeed, minGear, maxGear};
}

CustomScore::CollectableKey ReadCollectableRow(const SpawnLines& in, size_t r) {
  const Rgba color = in.Colour(r, kRowOrClose);
  const float percentage = in.Decimal(r + 1);
  const auto type = CollectableType(in.Integer(r + 2));
  const int32_t amount = in.Integer(r + 3);
  return {color, type, percentage, amount};
}

CustomScore::ScoreKey ReadBandHeader(const SpawnLines& in, size_t i) {
  const Rgba color = in.Colour(i, kBand);
  CustomScore::ScoreKey band(color, in.Decimal(i + 1));
  band.MinPiecesSpawn = in.Integer(i + 2);
  band.MaxPiecesSpawn = in.Integer(i + 3);
  band.MinCollectableSpawn = in.Integer(i + 4);
  band.MaxCollectableSpawn = in.Integer(i + 5);
  return band;
}

// The band is already in the table, so a failure keeps the rows read so
// far. Returns the line after the band's final "}".
size_t ReadBandRows(const SpawnLines& in, size_t i, CustomScore::ScoreKey& band) {
  in.Text(i + 6, kOpen);  // skipped unread
  size_t r = i + 7;
  for (; !in.Is(r, "}", kRowOrClose); r += 7) band.AddPieceKey(ReadPieceRow(in, r));
  in.Text(r + 1, kOpen);
  r += 2;
  for (; !in.Is(r, "}", kRowOrClose); r += 4) band.AddCollectableKey(ReadCollectableRow(in, r));
  return r + 1;
}

}  // namespace

CustomScore::PieceKey::PieceKey(Rgba color, float percentage, std::string formation, float minSpeed,
                                float maxSpeed, float minGear, float maxGear)
    : Color(color),
      Percentage(percentage),
      Formation(std::move(formation)),
      MinSpeed(minSpeed),
      MaxSpeed(maxSpeed),
      MinGear(minGear),
      MaxGear(maxGear) {}

CustomScore::CollectableKey::CollectableKey(Rgba color, CollectableType type, float percentage,
                                            int32_t amount)
    : Color(color), Percentage(percentage), Amount(amount), Type(type) {}

CustomScore::ScoreKey::ScoreKey(Rgba color, float percentage)
    : Color(color), Percentage(percentage) {}

int CustomScore::ScoreKey::AddPieceKey(PieceKey key) {
  return InsertInOrder(pieceKeys, std::move(key));
}

int CustomScore::ScoreKey::AddCollectableKey(CollectableKey key) {
  return InsertInOrder(collectableKeys, std::move(key));
}

const CustomScore::PieceKey* CustomScore::ScoreKey::GetPieceKeyFromScore(Random& random) const {
  return PickRow(pieceKeys, random);
}

const CustomScore::CollectableKey* CustomScore::ScoreKey::GetCollectableKeyFromScore(
    Random& random) const {
  return PickRow(collectableKeys, random);
}

void CustomScore::ScoreKey::Clear() {
  pieceKeys.clear();
  collectableKeys.clear();
}

CustomScore::CustomScore(Engine& engine, int32_t maxScore) : engine(&engine), maxScore(maxScore) {}

int CustomScore::AddKey(ScoreKey key) { return InsertInOrder(scoreKeys, std::move(key)); }

void CustomScore::Clear() {
  for (auto& band : scoreKeys) band->Clear();
  scoreKeys.clear();
}

void CustomScore::ReadData() {
  Clear();
  const std::optional<std::string> text = engine->resources.LoadText("spawns");
  if (!text) return;
  ReadText(*text, "spawns");
}

// The same conventions on every device, whatever engine.culture says.
bool CustomScore::ReadText(const std::string& text, std::string_view source) {
  Clear();
  const SpawnLines in(SpawnLines::SplitAtLineBreaks(text), NumberCulture::EnUs());
  try {
    for (size_t i = 0; i < in.Count();) {
      const int at = AddKey(ReadBandHeader(in, i));
      i = ReadBandRows(in, i, *scoreKeys[size_t(at)]);
    }
  } catch (const SpawnLines::Failure& failure) {
    engine->log.Write(failure.Describe(source));
    return false;
  }
  return true;
}

const CustomScore::ScoreKey* CustomScore::GetKeyFromScore(int32_t score) const {
  const float value = float(score);
  const float max = float(maxScore);
  for (const auto& band : scoreKeys)
    if (value <= band->Percentage * max) return band.get();
  // An empty table (no resource, or a reading that failed at once) has
  // nothing to serve; its reading already said why, so nothing more is logged.
  if (scoreKeys.empty()) return nullptr;
  engine->log.Write(kAboveEveryBand);
  return scoreKeys.back().get();
}

}  // namespace eg
