// The records the spawn settings reader fills.
#include "spawning/SpawnSettings.h"

namespace eg {

const SpawnSettings::PieceKeys* SpawnSettings::ScoreKeys::GetPieceKey(size_t index) const {
  return index < piecesKeys.size() ? &piecesKeys[index] : nullptr;
}

}  // namespace eg
