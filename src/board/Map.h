// The board's face: its state, its notifications, the operations others call.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/Fight.h"
#include "board/Move.h"
#include "types/PieceType.h"
#include "types/Team.h"
#include "board/TileGrid.h"
#include "types/CollectableType.h"
#include "items/ItemCollected.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Int2.h"
#include "engine/Int3.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace eg {

class ChessPiece;
class Collectable;
class CustomScore;
class ItemEffects;
struct EffectRun;
class PieceTypeGenerator;
class Tile;
class TileCreator;
class TileRecords;
struct SpriteBundle;

// The board: a window of width × height cells onto an endless column of
// rows, its tiles, and the lists of every piece and item on it. Grid cells
// are window cells; world row = grid row + yDisplacement. Everyone reads
// the lists; only the board's own operations change them. Each job is done
// in a file of its own, named in the groups below.
class Map : public Behaviour {
 public:
  Map();
  ~Map() override;

  // Scene-configured content.
  Template<ChessPiece> pieceTemplate;
  std::vector<std::string> playerPiecesSprites;
  std::vector<std::string> enemyPiecesSprites;
  std::vector<Template<Collectable>> CollectablesTemplates;
  int32_t width = 8;
  int32_t height = 21;
  SceneObject* EffectsContainer = nullptr;
  std::vector<PieceTypeGenerator> piecesGenerator;
  std::vector<std::string> effectsSprites;

  // What happens on the board, for the opponent and the game flow.
  Event<ChessPiece&> OnRemoveChessPiece;  // just before a piece leaves the board
  Event<ChessPiece&> OnAddChessPiece;
  Event<ChessPiece&> OnPieceKilledInFight;      // a listed piece died in a fight
  Event<const ItemCollected&> OnItemCollected;  // an item on the board was collected
  Event<const Fight&> OnFight;                  // an arrival is about to kill a piece

  void OnCreate() override;
  // BoardConsistency's rules; the fault found, or empty.
  void CheckConsistency() const override;
  std::string ConsistencyFault() const;

  // Grid and tiles (TileGrid, FreeCells).
  void Initialize(int32_t maxScore);
  int32_t YDisplacement() const { return yDisplacement; }
  TileCreator* Creator() const { return creator; }
  const std::vector<Tile*>& Tiles() const { return tiles.All(); }
  Tile* TileAt(int32_t x, int32_t y) const { return tiles.At(x, y); }
  Int3 GridToPos(Int2 movePos) const { return {movePos.x, movePos.y + yDisplacement, -2}; }
  Int2 PosToGrid(Int3 movePos) const { return {movePos.x, movePos.y - yDisplacement}; }
  bool IsPosEmpty(int32_t x, int32_t y) const;
  Int2 GetEmptyPos() const;
  Int2 GetRandomEmptyPos() const;
  void ShowPositions(const ChessPiece& cp);
  void UnshowPositions();
  void SetCPSSprites(const std::vector<std::string>& sprites,
                     const std::vector<std::string>& sprites2);
  void SetTilesSprites(const SpriteBundle& bundle);
  void GenerateTiles();

  // The lists, in order of joining.
  const std::vector<Ref<ChessPiece>>& ChessPieces() const { return chessPieces; }
  const std::vector<Ref<Collectable>>& Collectables() const { return collectables; }
  // Announces cp's leaving, lets it die and takes it off the list.
  void RemoveChessPiece(ChessPiece& cp, bool killedInFight);
  // Every piece but the run's king leaves the board, as if removed one by one.
  void RemoveChessPiecesButKing();
  // A piece of team collects the item, which then leaves the list.
  void CollectItem(Collectable& item, Team team);

  // Move generation (BoardView).
  std::vector<Move> GeneratePositions(const ChessPiece& cp) const;
  std::vector<Move> GeneratePlayerMoves() const;

  // Move resolution (MoveResolution).
  void SetChessPieces();
  void SetKing();
  bool CanMove(const ChessPiece& cp, Int2 desiredPos) const;
  void EndCpMove(Int2 pos, ChessPiece& cp);
  void DestroyCpIfOnEnd(Int2 pos, ChessPiece& cp);

  // Creation of pieces and items (BoardFactory; spawning/ for the spawn table).
  // y is a world row here, and a grid row everywhere else.
  void GenerateChessPiece(PieceType type, int32_t x, int32_t y, Team team, float moveTime,
                          float waitTime);
  void GenerateCollectable(CollectableType type, int32_t amount, int32_t x, int32_t y);
  // An item of the kind on the cell, listed; nullptr when the kind has no
  // template. A DestructibleItem takes the amount, another keeps its template's.
  Collectable* AddCollectable(CollectableType type, int32_t amount, Int2 cell);
  void GenerateRandomChessPiece(int32_t score, Team team, int32_t x, int32_t y);
  void GenerateRandomCollectable(int32_t score, bool bonusEnabled, bool adsEnabled, int32_t x,
                                 int32_t y);
  // The spawn table, read by Initialize; none before.
  const CustomScore* SpawnTable() const { return customScore.get(); }

  // Scrolling (BoardScroll), a row at a time or, for a resumed game, many.
  void MoveUp(int32_t rows = 1);

  // The saved game's board section (BoardSave, TileRecords): its lines from
  // the scroll count to "End", times in the current culture; and restoring a
  // section read whole, before the board has scrolled.
  std::vector<std::string> SaveTiles() const;
  void LoadTiles(const TileRecords& section);

  // Item effects on a square around pos (ItemEffects). Each returns at once
  // and goes on as a routine of the board on real time.
  void UseModifier(Int2 pos, float bonusValue, float modifier, float time, int32_t effectLimit,
                   Team team, bool isGearModifier);
  void UseGoldModifier(Int2 pos, float bonusValue, float modifier, int32_t effectLimit, Team team,
                       bool isGearModifier);
  void UseBomb(Int2 pos, int32_t effectLimit, Team team);
  // Ends the effect animations, for leaving the game scene.
  void DestroyEffects();
  // The effect routines now running, oldest first.
  std::vector<const EffectRun*> RunningEffects() const;

 private:
  friend struct MapTestAccess;  // tests lay out positions that play cannot reach

  void AttachBoardCallbacks(ChessPiece& cp);
  void ForwardReports(ChessPiece& cp);
  void ForwardReports(Collectable& item);
  void RemoveFromList(const ChessPiece& cp);

  std::unique_ptr<CustomScore> customScore;
  std::unique_ptr<ItemEffects> effects;
  int32_t yDisplacement = 0;
  TileCreator* creator = nullptr;
  TileGrid tiles;
  std::vector<Ref<ChessPiece>> chessPieces;
  std::vector<Ref<Collectable>> collectables;
};

}  // namespace eg
