// The spawn table: score bands with their piece and item rows.
#include "spawning/CustomScore.h"

#include <optional>
#include <utility>

#include "engine/Engine.h"
#include "engine/FloatChars.h"
#include "spawning/SpawnLines.h"

namespace eg {

namespace {

// A table text that was read without a word in the log, and its bands
// while no table holds them. A new reading of another text (or a faulty
// one) starts a new generation, so a table handing back bands of an older
// one is refused.
struct CleanReading {
  std::string text;
  uint64_t generation = 1;
  std::vector<std::unique_ptr<CustomScore::ScoreKey>> bands;
};

// Each thread its own: the bands are handed over, never shared.
CleanReading& LastCleanReading() {
  thread_local CleanReading last;
  return last;
}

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

// Where a band or row breaks a limit: its line (0-based) and why.
struct Refusal {
  size_t line;
  std::string why;
};
using Refusals = std::vector<Refusal>;

std::string Decimal(float value) {
  char buffer[32];
  const auto end = FloatChars::Shortest(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

void CheckCount(Refusals& out, size_t line, int32_t count) {
  const int32_t max = CustomScore::kMaxSpawnCount;
  if (count < -max || count > max)
    out.push_back({line, "the count " + std::to_string(count) + " is outside -" +
                             std::to_string(max) + ".." + std::to_string(max)});
}

void CheckSeconds(Refusals& out, size_t line, float seconds) {
  if (!(seconds >= 0 && seconds <= CustomScore::kMaxSeconds))
    out.push_back({line, "the time " + Decimal(seconds) + " is outside 0.." +
                             Decimal(CustomScore::kMaxSeconds) + " seconds"});
}

// A strange letter stays the board's business (it stops a call where it
// falls); only the length is held here, so that what is logged stays short.
void CheckFormation(Refusals& out, size_t line, const std::string& formation) {
  if (formation.size() > CustomScore::kMaxFormationLength)
    out.push_back({line, "the formation is longer than " +
                             std::to_string(CustomScore::kMaxFormationLength) + " characters"});
}

void CheckKind(Refusals& out, size_t line, int32_t kind) {
  if (!IsValidCollectableType(kind))
    out.push_back({line, "the item kind " + std::to_string(kind) + " is outside 0.." +
                             std::to_string(kCollectableTypeCount - 1)});
}

void CheckAmount(Refusals& out, size_t line, int32_t amount) {
  if (amount < 0 || amount > CustomScore::kMaxAmount)
    out.push_back({line, "the amount " + std::to_string(amount) + " is outside 0.." +
                             std::to_string(CustomScore::kMaxAmount)});
}

CustomScore::PieceKey ReadPieceRow(const SpawnLines& in, size_t r, Refusals& refusals) {
  const Rgba color = in.Colour(r, kRowOrClose);
  const float percentage = in.Decimal(r + 1);
  std::string formation(in.Text(r + 2, "a formation"));
  CheckFormation(refusals, r + 2, formation);
  float times[4];
  for (size_t k = 0; k < 4; ++k) {
    times[k] = in.Decimal(r + 3 + k);
    CheckSeconds(refusals, r + 3 + k, times[k]);
  }
  return {color, percentage, std::move(formation), times[0], times[1], times[2], times[3]};
}

CustomScore::CollectableKey ReadCollectableRow(const SpawnLines& in, size_t r, Refusals& refusals) {
  const Rgba color = in.Colour(r, kRowOrClose);
  const float percentage = in.Decimal(r + 1);
  const int32_t kind = in.Integer(r + 2);
  CheckKind(refusals, r + 2, kind);
  const int32_t amount = in.Integer(r + 3);
  CheckAmount(refusals, r + 3, amount);
  return {color, CollectableType(kind), percentage, amount};
}

CustomScore::ScoreKey ReadBandHeader(const SpawnLines& in, size_t i, Refusals& refusals) {
  const Rgba color = in.Colour(i, kBand);
  CustomScore::ScoreKey band(color, in.Decimal(i + 1));
  int32_t* counts[] = {&band.MinPiecesSpawn, &band.MaxPiecesSpawn, &band.MinCollectableSpawn,
                       &band.MaxCollectableSpawn};
  for (size_t k = 0; k < 4; ++k) {
    *counts[k] = in.Integer(i + 2 + k);
    CheckCount(refusals, i + 2 + k, *counts[k]);
  }
  return band;
}

// One log line for a band or row left out, at its first bad line; none
// without a log (a reading ahead, which leaves a faulty text to the board).
bool Refuse(Log* log, std::string_view source, const Refusals& refusals, const char* what) {
  if (refusals.empty()) return false;
  const Refusal& first = refusals.front();
  if (log)
    log->Write(std::string(source) + ": line " + std::to_string(first.line + 1) + ": " + first.why +
               ": the " + what + " is left out");
  return true;
}

// The rows of one block from line r on, each `lines` long, added to the
// band unless refused; returns the line of the block's "}".
template <class Read, class Add>
size_t ReadRows(Log* log, std::string_view source, const SpawnLines& in, size_t r,
                size_t lines, const char* what, Read read, Add add, bool& refused) {
  for (; !in.Is(r, "}", kRowOrClose); r += lines) {
    Refusals refusals;
    auto row = read(in, r, refusals);
    if (Refuse(log, source, refusals, what))
      refused = true;
    else
      add(std::move(row));
  }
  return r;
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

CustomScore::ScoreKey::ScoreKey(const ScoreKey& other)
    : Color(other.Color),
      Percentage(other.Percentage),
      MinPiecesSpawn(other.MinPiecesSpawn),
      MaxPiecesSpawn(other.MaxPiecesSpawn),
      MinCollectableSpawn(other.MinCollectableSpawn),
      MaxCollectableSpawn(other.MaxCollectableSpawn) {
  pieceKeys.reserve(other.pieceKeys.size());
  for (const auto& row : other.pieceKeys) pieceKeys.push_back(std::make_unique<const PieceKey>(*row));
  collectableKeys.reserve(other.collectableKeys.size());
  for (const auto& row : other.collectableKeys)
    collectableKeys.push_back(std::make_unique<const CollectableKey>(*row));
}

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

int CustomScore::AddKey(ScoreKey key) {
  cleanGeneration = 0;  // no longer the reading alone
  return InsertInOrder(scoreKeys, std::move(key));
}

CustomScore::~CustomScore() { Clear(); }

void CustomScore::ReadAhead(Engine& engine) {
  CustomScore table(engine);
  table.quiet = true;
  table.ReadData();
}  // a clean reading goes back with the table, for the first board to take

// Bands that are still a clean reading go back to be taken by the next
// table; any others go with their rows.
void CustomScore::Clear() {
  CleanReading& last = LastCleanReading();
  if (cleanGeneration == last.generation && last.bands.empty()) {
    last.bands = std::move(scoreKeys);
  } else {
    for (auto& band : scoreKeys) band->Clear();
  }
  scoreKeys.clear();
  cleanGeneration = 0;
}

void CustomScore::ReadData() {
  Clear();
  FileRead read = engine->resources.Read("spawns");
  if (!read.missing && !read.Ok() && !quiet) engine->log.Write("spawns: " + read.problem);
  if (!read.Ok()) return;
  // A run starts in one frame, and parsing the table was half of it. Only
  // a clean reading is kept: a faulty one says so in the log every time.
  CleanReading& last = LastCleanReading();
  if (last.text == *read.text && !last.bands.empty()) {
    scoreKeys = std::move(last.bands);
    last.bands.clear();
    cleanGeneration = last.generation;
    return;
  }
  const bool sameText = last.text == *read.text;
  if (!ReadText(*read.text, "spawns")) {
    last.text.clear();
    last.bands.clear();
    ++last.generation;
    return;
  }
  if (!sameText) {
    last.text = std::move(*read.text);  // the bands keep no view of it
    last.bands.clear();
    ++last.generation;
  }
  cleanGeneration = last.generation;
}

// The same conventions on every device, whatever engine.culture says. A
// band is in the table before its rows are read, so a failure keeps the
// rows read so far; a refused band's rows are read only to find the next.
bool CustomScore::ReadText(const std::string& text, std::string_view source) {
  Clear();
  const SpawnLines in(SpawnLines::SplitAtLineBreaks(text), NumberCulture::EnUs());
  bool refused = false;
  Log* log = quiet ? nullptr : &engine->log;
  try {
    for (size_t i = 0; i < in.Count();) {
      Refusals bandRefusals;
      ScoreKey header = ReadBandHeader(in, i, bandRefusals);
      const bool bandRefused = Refuse(log, source, bandRefusals, "band");
      refused = refused || bandRefused;
      ScoreKey scratch(header.Color, header.Percentage);
      ScoreKey& band = bandRefused ? scratch : *scoreKeys[size_t(AddKey(std::move(header)))];
      in.Text(i + 6, kOpen);  // skipped unread
      const size_t close = ReadRows(
          log, source, in, i + 7, 7, "piece row", ReadPieceRow,
          [&band](PieceKey row) { band.AddPieceKey(std::move(row)); }, refused);
      in.Text(close + 1, kOpen);
      i = ReadRows(
              log, source, in, close + 2, 4, "item row", ReadCollectableRow,
              [&band](CollectableKey row) { band.AddCollectableKey(std::move(row)); }, refused) +
          1;
    }
  } catch (const SpawnLines::Failure& failure) {
    if (log) log->Write(failure.Describe(source));
    return false;
  }
  return !refused;
}

const CustomScore::ScoreKey* CustomScore::GetKeyFromScore(int32_t score) const {
  const float value = float(score);
  const float max = float(maxScore);
  for (const auto& band : scoreKeys)
    if (value <= band->Percentage * max) return band.get();
  // No band serves the score: said every time, as for a score past every
  // band. An empty table (no resource, or a reading that failed at once)
  // then has no last band to fall back on, and generation makes nothing.
  engine->log.Write(kAboveEveryBand);
  return scoreKeys.empty() ? nullptr : scoreKeys.back().get();
}

}  // namespace eg
