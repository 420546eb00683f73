/*
 * Reads the spawn table at a path, chooses a reader by the way the text begins, and prints the
 * bands it yields. Either reader works inside an engine built just for the check, which supplies
 * the culture and gathers the log. Both end in the same vector of plain bands, so List needs no
 * knowledge of the source. Nothing goes to out until the whole table has been read, and a failure
 * leaves its text on err with exit code 1.
 */
#include "app/SpawnTableCheck.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include "flow/Currencies.h"
#include "engine/Engine.h"
#include "engine/FileRead.h"
#include "engine/FloatChars.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "spawning/CustomScore.h"
#include "spawning/ScoreSettings.h"
#include "spawning/SpawnSettings.h"

namespace eg {

namespace {

using Bands = std::vector<SpawnSettings::ScoreKeys>;

// The game's table opens with its first band's colour line; the settings
// file has no colour lines at all.
constexpr std::string_view kColourLine = "RGBA(";

// The shortest text that reads back as the same float.
std::string Decimal(float value) {
  char buf[32];
  const auto r = FloatChars::Shortest(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// The values go in by position, so their order must follow the fields of PieceKeys: swapping two
// neighbours of the same type, such as the minimum and maximum speed, would still compile.
SpawnSettings::PieceKeys PlainRow(const CustomScore::PieceKey& row) {
  return {row.Color,    row.Percentage, row.Formation, row.MinSpeed,
          row.MaxSpeed, row.MinGear,    row.MaxGear};
}

SpawnSettings::CollectableKeys PlainRow(const CustomScore::CollectableKey& row) {
  return {row.Color, row.Percentage, row.Type, row.Amount};
}

SpawnSettings::ScoreKeys PlainBand(const CustomScore::ScoreKey& band) {
  SpawnSettings::ScoreKeys plain;
  plain.minPiecesToSpawn = band.MinPiecesSpawn;
  plain.maxPiecesToSpawn = band.MaxPiecesSpawn;
  plain.minCollectableToSpawn = band.MinCollectableSpawn;
  plain.maxCollectableToSpawn = band.MaxCollectableSpawn;
  plain.color = band.Color;
  plain.percentage = band.Percentage;
  for (size_t r = 0; r < band.PieceKeyCount(); ++r)
    plain.piecesKeys.push_back(PlainRow(band.PieceKeyAt(r)));
  for (size_t r = 0; r < band.CollectableKeyCount(); ++r)
    plain.collectableKeys.push_back(PlainRow(band.CollectableKeyAt(r)));
  return plain;
}

// As the board reads "spawns": sorted by threshold, en-US numbers.
std::optional<Bands> ReadGameTable(Engine& engine, const std::string& path,
                                   const std::string& text) {
  CustomScore table(engine, Currencies::MaxScore);
  // No value, rather than an empty vector, marks a failed read, so Run can tell it from a table
  // without bands.
  if (!table.ReadText(text, path)) return std::nullopt;
  Bands bands;
  for (size_t b = 0; b < table.KeyCount(); ++b) bands.push_back(PlainBand(table.KeyAt(b)));
  return bands;
}

// As the spawn settings reader does at start, from a scene object of its own.
std::optional<Bands> ReadSettings(Engine& engine, const std::string& path) {
  ScoreSettings* settings = nullptr;
  // The lambda hands the new behaviour out through the captured pointer, so the scene must be
  // loaded before settings is used.
  engine.RegisterScene("SpawnCheck", [&](Scene& scene) {
    settings = &scene.CreateObject("ScoreSettings").AddBehaviour<ScoreSettings>();
  });
  engine.LoadSceneNow("SpawnCheck");  // no frame runs, so its own start never reads
  if (!settings->ReadScores(path)) return std::nullopt;
  // Returned as a copy, since the behaviour belongs to the scene.
  return settings->scoreKeys;
}

// The highest score a band serves: the board compares in 32-bit floats.
// Kept a float, since a bound may be written far out of range.
std::string TopScore(const SpawnSettings::ScoreKeys& band) {
  // Rounded down to a whole score: with a maximum of 1000, a share of 0.0155 gives 15.5 and prints
  // as 15.
  return Decimal(std::floor(band.percentage * float(Currencies::MaxScore)));
}

void List(const Bands& bands, std::ostream& out) {
  for (size_t b = 0; b < bands.size(); ++b) {
    const SpawnSettings::ScoreKeys& band = bands[b];
    out << "band " << b + 1 << ": up to score " << TopScore(band) << " ("
        << Decimal(band.percentage) << "), " << band.minPiecesToSpawn << "-"
        << band.maxPiecesToSpawn << " formations and " << band.minCollectableToSpawn << "-"
        << band.maxCollectableToSpawn << " items a scroll\n";
    for (const SpawnSettings::PieceKeys& row : band.piecesKeys)
      out << "  formation \"" << row.formation << "\" at " << Decimal(row.percentage)
          << ": move time " << Decimal(row.minSpeed) << "-" << Decimal(row.maxSpeed)
          << ", wait time " << Decimal(row.minGear) << "-" << Decimal(row.maxGear) << "\n";
    for (const SpawnSettings::CollectableKeys& row : band.collectableKeys)
      out << "  item " << CollectableTypeName(row.type) << " (" << int32_t(row.type) << ") at "
          << Decimal(row.percentage) << ": amount " << row.amount << "\n";
  }
}

}  // namespace

int SpawnTableCheck::Run(const std::string& path, const std::string& culture, std::ostream& out,
                         std::ostream& err) {
  const FileRead read = FileRead::Of(path, Resources::kReadLimit);
  if (!read.Ok()) {
    err << read.Describe(path) << "\n";
    return 1;
  }
  const std::optional<std::string>& text = read.text;
  EngineConfig config;
  config.culture = culture;
  Engine engine(config);
  // The test looks at the very first characters, so an empty file, or one with a space before the
  // colour line, goes to the settings reader.
  const bool gameTable = text->starts_with(kColourLine);
  // The game's reader parses the text already loaded; the settings reader gets just the path.
  const std::optional<Bands> bands =
      gameTable ? ReadGameTable(engine, path, *text) : ReadSettings(engine, path);
  if (!bands) {
    // The engine was made for this one read, so its log holds no lines from elsewhere.
    for (const std::string& line : engine.log.Lines()) err << line << "\n";
    return 1;
  }
  out << path << ": " << bands->size() << (bands->size() == 1 ? " band" : " bands") << ", read as "
      << (gameTable ? "the game reads its spawn table (in the order it tries them)"
                    : "a spawn settings file (in file order, numbers in " + culture + ")")
      << "\n";
  List(*bands, out);
  return 0;
}

}  // namespace eg
