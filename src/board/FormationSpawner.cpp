// Enemy formations spawned from the spawn table.
#include "board/FormationSpawner.h"

#include "board/BoardPlacement.h"
#include "board/GridCells.h"
#include "engine/Engine.h"
#include "spawning/CustomScore.h"
#include "spawning/PieceTypeGenerator.h"

namespace eg {

// Turns a score into pieces on the board: the score picks a band, a draw picks one of its rows,
// and the row's formation string is laid out cell by cell. The times and the count are drawn once,
// before the first piece is placed. A missing band or row, or a lack of free cells, ends the call
// quietly.
void FormationSpawner::Spawn(int32_t score, Team team, int32_t x, int32_t y,
                             BoardPlacement& board) {
  const CustomScore::ScoreKey* band = table_.GetKeyFromScore(score);
  if (!band) return;
  Random& random = engine_.random;
  const CustomScore::PieceKey* row = band->GetPieceKeyFromScore(random);
  if (!row) return;
  const float moveTime = random.Between(row->MinSpeed, row->MaxSpeed);
  const float waitTime = random.Between(row->MinGear, row->MaxGear);
  const int32_t count = random.Between(band->MinPiecesSpawn, band->MaxPiecesSpawn);
  for (int32_t i = 0; i < count; ++i) {
    // Chosen anew each round, since the previous layout has taken cells.
    const Int2 start = AsksToChoose(x, y) ? cells_.FirstFromTheTop() : Int2{x, y};
    if (start == kNoCell) return;
    if (!LayOut(row->Formation, start, team, moveTime, waitTime, board)) return;
  }
}

bool FormationSpawner::LayOut(const std::string& formation, Int2 start, Team team, float moveTime,
                              float waitTime, BoardPlacement& board) {
  Int2 cell = start;
  for (char c : formation) {
    if (c == ';') {
      // Back to the start column, one row down: "PP;P" from (2, 9) asks for (2, 9), (3, 9) and (2,
      // 8).
      cell = {start.x, cell.y - 1};
      continue;
    }
    // Formations never reach below the lowest spawn row, and are cut at the right edge.
    const bool placeable = c != '_' && cell.y >= kLowestSpawnRow && cell.x < cells_.Size().x &&
                           cells_.IsFree(cell);
    if (placeable) {
      const auto type = PieceTypeGenerator::CharToPiece(c);
      if (!type) {
        engine_.log.Write("spawns: the formation \"" + formation + "\" holds '" +
                          std::string(1, c) + "', which is no piece letter, \"_\" or \";\"");
        // Pieces placed before the bad letter stay on the board.
        return false;
      }
      board.AddChessPiece(*type, cell, team, moveTime, waitTime);
    }
    // Skipped cells advance too, which keeps the formation's shape.
    ++cell.x;
  }
  return true;
}

}  // namespace eg
