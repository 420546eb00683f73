// Items spawned from the spawn table.
#include "board/ItemSpawner.h"

#include "board/GridCells.h"
#include "board/Map.h"
#include "items/Collectable.h"
#include "engine/Engine.h"
#include "spawning/CustomScore.h"

namespace eg {

void ItemSpawner::Spawn(int32_t score, bool bonusEnabled, bool adsEnabled, int32_t x, int32_t y) {
  const CustomScore* table = map.SpawnTable();
  const CustomScore::ScoreKey* band = table ? table->GetKeyFromScore(score) : nullptr;
  if (!band) return;
  Random& random = map.GetEngine().random;
  const CustomScore::CollectableKey* row = band->GetCollectableKeyFromScore(random);
  if (!row) return;
  CollectableType kind = row->Type;
  if (kind == CollectableType::None) return;
  if (kind == CollectableType::Ad) {
    if (!bonusEnabled) return;
    if (!adsEnabled) kind = CollectableType::Roll;  // the reward without the advertisement
  }
  const int32_t count = random.Between(band->MinCollectableSpawn, band->MaxCollectableSpawn);
  for (int32_t i = 0; i < count; ++i) {
    const Int2 cell = AsksToChoose(x, y) ? map.GetRandomEmptyPos() : Int2{x, y};
    if (cell == kNoCell) return;
    // Unlike one item made by hand, every item of a row carries the row's amount.
    if (Collectable* item = map.AddCollectable(kind, row->Amount, cell)) item->Amount = row->Amount;
  }
}

}  // namespace eg
