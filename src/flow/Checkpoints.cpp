// The run's checkpoints: the saved game, written and read back.
#include "flow/Checkpoints.h"

#include <optional>
#include <string>
#include <vector>

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "flow/CameraHandler.h"
#include "flow/Currencies.h"
#include "flow/GameParts.h"
#include "flow/SavedGame.h"
#include "flow/SavedGameFile.h"
#include "items/MiniShop.h"
#include "types/PrefKeys.h"
#include "engine/Engine.h"

namespace eg {

void Checkpoints::SaveLastGame(int32_t checkpoint) {
  // Comes before the map check, so a raised best score is stored even when there is no board to
  // save.
  currencies_.KeepBestScore();
  if (!parts_.map) return;
  const int32_t oldKingY = parts_.cameraHandler ? parts_.cameraHandler->OldKingY() : 0;
  const std::vector<std::string> items =
      parts_.bottomBar ? parts_.bottomBar->SaveItems() : std::vector<std::string>{};
  // The dark points are not passed here, since their setter stores them in the preferences at
  // every change.
  SavedGameFile(host_.GetEngine())
      .Write(SavedGame::Lines(currencies_.WhitePoints(), oldKingY, parts_.map->SaveTiles(), items),
             checkpoint);
}

void Checkpoints::LoadLastGame() {
  Engine& engine = host_.GetEngine();
  Map* map = parts_.map;
  const SavedGameFile file(engine);
  const std::optional<std::vector<std::string>> lines = file.Read();
  if (!lines || !map) return StartWithoutSavedGame();
  std::string error;
  const std::optional<SavedGame> saved =
      SavedGame::Read(*lines, {map->Width(), map->Height()}, engine.culture, error);
  if (!saved) {
    file.SetAside(error);
    return StartWithoutSavedGame();
  }
  // Start put the best score back to its stored value. A checkpoint at score 199 stores best 199
  // and is passed 200, so a resumed score of 200 lifts the best to 200 here.
  currencies_.ReachedOnResume();
  currencies_.SetWhitePoints(saved->whitePoints);
  map->LoadTiles(saved->tiles);
  if (parts_.bottomBar && !parts_.bottomBar->LoadItems(saved->itemsIndex, *lines))
    engine.log.Write("Saved game: the item bar could not take its lines");
  // Follows LoadTiles because it passes the saved scroll count on to MoveMap, which needs the
  // restored board.
  if (parts_.cameraHandler)
    parts_.cameraHandler->LoadCameraPos(saved->tiles.scrollCount, saved->oldKingY);
  // Runs last, so each piece's old cell is the one it holds once tiles and scroll are restored.
  for (ChessPiece* cp : host_.GetScene().FindAll<ChessPiece>()) cp->SetOldPos(cp->Pos());
}

// The checkpoint is gone; the board stays as Initialize made it, with the
// king on the cell where it stands.
void Checkpoints::StartWithoutSavedGame() {
  currencies_.SetScore(0);
  // SetScore does not store the score, so without this the next start would read the lost
  // checkpoint's score again.
  host_.GetEngine().prefs.SetInteger(prefs::kLastScore, 0);
  if (parts_.map) parts_.map->SetKing();
}

}  // namespace eg
