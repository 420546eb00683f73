// Items spawned from the spawn table.
#include "board/ItemSpawner.h"

#include "board/BoardPlacement.h"
#include "board/GridCells.h"
#include "items/Collectable.h"
#include "engine/Random.h"
#include "spawning/CustomScore.h"

namespace eg {

void ItemSpawner::Spawn(int32_t score, bool bonusEnabled, bool adsEnabled, int32_t x, int32_t y,
                        BoardPlacement& board) {
  const CustomScore::ScoreKey* band = table_.GetKeyFromScore(score);
  if (!band) return;
  const CustomScore::CollectableKey* row = band->GetCollectableKeyFromScore(random_);
  if (!row) return;
  CollectableType kind = row->Type;
  if (kind == CollectableType::None) return;
  if (kind == CollectableType::Ad) {
    if (!bonusEnabled) return;
    if (!adsEnabled) kind = CollectableType::Roll;  // the reward without the advertisement
  }
  const int32_t count = random_.Between(band->MinCollectableSpawn, band->MaxCollectableSpawn);
  for (int32_t i = 0; i < count; ++i) {
    const Int2 cell = AsksToChoose(x, y) ? cells_.RandomNearTheTop(random_) : Int2{x, y};
    if (cell == kNoCell) return;
    // Unlike one item made by hand, every item of a row carries the row's amount.
    if (Collectable* item = board.AddCollectable(kind, row->Amount, cell))
      item->SetAmount(row->Amount);
  }
}

}  // namespace eg
