// The spawn settings reader, an authoring aid.
#include "spawning/ScoreSettings.h"

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/PersistentData.h"
#include "spawning/SpawnLines.h"

namespace eg {

namespace {

// Describe puts the expected text into the log line as it stands, so these carry their own
// quotation marks.
constexpr std::string_view kOpen = "\"{\"";
constexpr std::string_view kRowOrClose = "a decimal number or \"}\"";

// The text holds no colours, so each band and row takes three draws from random, in the order red,
// green, blue.
Rgba RandomColour(Random& random) {
  const float r = random.Value();
  const float g = random.Value();
  const float b = random.Value();
  return {r, g, b, 1};
}

// A piece row is the six lines from r: threshold, formation, then the speed and gear ranges. The
// loop in ReadBand steps by the same six.
SpawnSettings::PieceKeys ReadPieceRow(const SpawnLines& in, size_t r, Random& random) {
  SpawnSettings::PieceKeys row;
  row.color = RandomColour(random);
  row.percentage = in.Decimal(r);
  row.formation = in.Text(r + 1, "a formation");
  row.minSpeed = in.Decimal(r + 2);
  row.maxSpeed = in.Decimal(r + 3);
  row.minGear = in.Decimal(r + 4);
  row.maxGear = in.Decimal(r + 5);
  return row;
}

// An item row is three lines: threshold, kind code, amount.
SpawnSettings::CollectableKeys ReadCollectableRow(const SpawnLines& in, size_t r, Random& random) {
  SpawnSettings::CollectableKeys row;
  row.color = RandomColour(random);
  row.percentage = in.Decimal(r);
  row.type = CollectableType(in.Integer(r + 1));
  row.amount = in.Integer(r + 2);
  return row;
}

// One band from line i; returns the line after it. A block whose "{" is
// missing counts as empty, its "}" standing where the "{" should be.
size_t ReadBand(const SpawnLines& in, size_t i, Random& random, SpawnSettings::ScoreKeys& band) {
  band.color = RandomColour(random);
  band.percentage = in.Decimal(i);
  band.minPiecesToSpawn = in.Integer(i + 1);
  band.maxPiecesToSpawn = in.Integer(i + 2);
  band.minCollectableToSpawn = in.Integer(i + 3);
  band.maxCollectableToSpawn = in.Integer(i + 4);
  size_t e = i + 5;
  if (in.Is(e, "{", kOpen))
    for (e = i + 6; !in.Is(e, "}", kRowOrClose); e += 6)
      band.piecesKeys.push_back(ReadPieceRow(in, e, random));
  size_t f = e + 1;
  if (in.Is(f, "{", kOpen))
    for (f = e + 2; !in.Is(f, "}", kRowOrClose); f += 3)
      band.collectableKeys.push_back(ReadCollectableRow(in, f, random));
  return f + 1;
}

}  // namespace

bool ScoreSettings::ReadScores() { return ReadScores(kPath); }

bool ScoreSettings::ReadScores(const std::string& path) {
  Engine& engine = GetEngine();
  // Cleared before the file is opened, so a failed read leaves no bands of an earlier one.
  scoreKeys.clear();
  const FileRead read = FileRead::Of(path, Resources::kReadLimit);
  if (!read.Ok()) {
    engine.log.Write(read.Describe(path));
    return false;
  }
  const std::optional<std::string>& text = read.text;
  const SpawnLines in(PersistentData::SplitLines(*text), engine.culture);
  try {
    // No increment here: ReadBand returns the next band's first line, at least seven further on. A
    // band is added only once it is complete, so a Failure drops the one being read.
    for (size_t i = 0; i < in.Count();) {
      SpawnSettings::ScoreKeys band;
      i = ReadBand(in, i, engine.random, band);
      scoreKeys.push_back(std::move(band));
    }
  } catch (const SpawnLines::Failure& failure) {
    engine.log.Write(failure.Describe(path));
    return false;
  }
  return true;
}

void ScoreSettings::OnStart() {
  if (!ReadScores()) return;
  // Index 1 is the second row in file order, since these rows are not sorted.
  const SpawnSettings::PieceKeys* row = scoreKeys.empty() ? nullptr : scoreKeys[0].GetPieceKey(1);
  if (!row) {
    GetEngine().log.Write(std::string(kPath) + ": the first band has no second piece row");
    return;
  }
  GetEngine().log.Write(row->Formation());
}

}  // namespace eg
