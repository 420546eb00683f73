// Any bytes as the "spawns" table: it reads without a fault, every band and
// row it keeps is within the reader's limits, and every question the board
// asks of it has an answer.
#include "FuzzInput.h"
#include "engine/Engine.h"
#include "spawning/CustomScore.h"

namespace {

using eg::CustomScore;

bool IsCount(int32_t n) { return n >= -CustomScore::kMaxSpawnCount && n <= CustomScore::kMaxSpawnCount; }
bool IsSeconds(float s) { return s >= 0 && s <= CustomScore::kMaxSeconds; }

void CheckLimits(const CustomScore& table) {
  for (size_t b = 0; b < table.KeyCount(); ++b) {
    const CustomScore::ScoreKey& band = table.KeyAt(b);
    if (!IsCount(band.MinPiecesSpawn) || !IsCount(band.MaxPiecesSpawn) ||
        !IsCount(band.MinCollectableSpawn) || !IsCount(band.MaxCollectableSpawn))
      eg::fuzz::Fail();
    for (size_t r = 0; r < band.PieceKeyCount(); ++r) {
      const CustomScore::PieceKey& row = band.PieceKeyAt(r);
      if (row.Formation.size() > CustomScore::kMaxFormationLength || !IsSeconds(row.MinSpeed) ||
          !IsSeconds(row.MaxSpeed) || !IsSeconds(row.MinGear) || !IsSeconds(row.MaxGear))
        eg::fuzz::Fail();
    }
    for (size_t r = 0; r < band.CollectableKeyCount(); ++r) {
      const CustomScore::CollectableKey& row = band.CollectableKeyAt(r);
      if (!eg::IsValidCollectableType(int32_t(row.Type)) || row.Amount < 0 ||
          row.Amount > CustomScore::kMaxAmount)
        eg::fuzz::Fail();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eg::Engine engine;  // no data folder: nothing touches the disk
  engine.resources.Override("spawns", eg::fuzz::Text(data, size));
  CustomScore table(engine);
  table.ReadData();
  CheckLimits(table);
  for (int32_t score : {0, 1, 100, 1250, 2499, 2500, 2501}) {
    const CustomScore::ScoreKey* band = table.GetKeyFromScore(score);
    if (!band) continue;
    band->GetPieceKeyFromScore(engine.random);
    band->GetCollectableKeyFromScore(engine.random);
  }
  return 0;
}
