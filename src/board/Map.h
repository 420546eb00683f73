// The board's face: its state, its notifications, the operations others call.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/BoardContent.h"
#include "board/BoardLists.h"
#include "board/BoardPlacement.h"
#include "board/Fight.h"
#include "board/GridCells.h"
#include "board/Move.h"
#include "board/TileGrid.h"
#include "types/CollectableType.h"
#include "types/PieceType.h"
#include "types/Team.h"
#include "items/ItemCollected.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Int2.h"
#include "engine/Int3.h"
#include "engine/Ref.h"

namespace eg {

class BoardView;
class ChessPiece;
class Collectable;
class CustomScore;
class FreeCells;
class ItemEffects;
struct EffectRun;
class Tile;
class TileCreator;
class TileRecords;
struct SpriteBundle;

// The board: a window of width × height cells onto an endless column of
// rows, its tiles, and the lists of every piece and item on it. Cells are
// grid cells, window cells, unless a name says world: a world row is a grid
// row + YDisplacement(). Everyone reads the lists; only the board's own
// operations change them. Each job is done in a file of its own, named in
// the groups below.
class Map : public Behaviour, public BoardPlacement {
 public:
  Map();
  ~Map() override;

  // What happens on the board, for the opponent and the game flow.
  Event<ChessPiece&> OnRemoveChessPiece;  // just before a piece leaves the board
  Event<ChessPiece&> OnAddChessPiece;
  Event<ChessPiece&> OnPieceKilledInFight;      // a listed piece died in a fight
  Event<const ItemCollected&> OnItemCollected;  // an item on the board was collected
  Event<const Fight&> OnFight;                  // an arrival is about to kill a piece

  // Set by the scene's builder (BoardContent).
  void SetContent(BoardContent content) { content_ = std::move(content); }
  const BoardContent& Content() const { return content_; }
  int32_t Width() const { return content_.width; }
  int32_t Height() const { return content_.height; }

  void OnCreate() override;
  // BoardConsistency's rules; the fault found, or empty.
  void CheckConsistency() const override;
  std::string ConsistencyFault() const;

  // Grid and tiles (TileGrid, FreeCells). The run's builder reads the spawn
  // table and hands it over here, once, at the start of the run.
  void Initialize(std::unique_ptr<const CustomScore> spawnTable);
  int32_t YDisplacement() const { return yDisplacement_; }
  TileCreator* Creator() const { return creator_; }
  const std::vector<Tile*>& Tiles() const { return tiles_.All(); }
  Tile* TileAt(int32_t x, int32_t y) const { return tiles_.At(x, y); }
  Int3 GridToPos(Int2 movePos) const { return eg::GridToPos(movePos, yDisplacement_); }
  Int2 PosToGrid(Int3 movePos) const { return eg::PosToGrid(movePos, yDisplacement_); }
  bool IsPosEmpty(int32_t x, int32_t y) const;
  Int2 GetEmptyPos() const;
  Int2 GetRandomEmptyPos() const;
  void ShowPositions(const ChessPiece& cp);
  void UnshowPositions();
  void SetCPSSprites(const std::vector<std::string>& sprites,
                     const std::vector<std::string>& sprites2);
  void SetTilesSprites(const SpriteBundle& bundle);
  void GenerateTiles();

  // The lists, in order of joining (BoardLists).
  const std::vector<Ref<ChessPiece>>& ChessPieces() const { return lists_.ChessPieces(); }
  const std::vector<Ref<Collectable>>& Collectables() const { return lists_.Collectables(); }
  void RemoveChessPiece(ChessPiece& cp, bool killedInFight) {
    lists_.RemoveChessPiece(cp, killedInFight);
  }
  void RemoveChessPiecesButKing() { lists_.RemoveChessPiecesButKing(); }
  void CollectItem(Collectable& item, Team team) { lists_.CollectItem(item, team); }

  // Move generation (BoardView): the board as the movement rules see it.
  BoardView View() const;
  std::vector<Move> GeneratePositions(const ChessPiece& cp) const;
  std::vector<Move> GeneratePlayerMoves() const;

  // Move resolution (MoveResolution).
  void SetChessPieces();
  void SetKing();
  bool CanMove(const ChessPiece& cp, Int2 desiredPos) const;
  void EndCpMove(Int2 pos, ChessPiece& cp);
  void DestroyCpIfOnEnd(Int2 pos, ChessPiece& cp);

  // Creation of pieces and items (BoardFactory; FormationSpawner and
  // ItemSpawner from the spawn table). GenerateChessPiece alone takes a
  // world row; AddChessPiece is the same on a grid cell.
  void GenerateChessPiece(PieceType type, int32_t x, int32_t worldRow, Team team,
                          float moveTime, float waitTime);
  void AddChessPiece(PieceType type, Int2 cell, Team team, float moveTime,
                     float waitTime) override;
  void GenerateCollectable(CollectableType type, int32_t amount, int32_t x, int32_t y);
  Collectable* AddCollectable(CollectableType type, int32_t amount, Int2 cell) override;
  void GenerateRandomChessPiece(int32_t score, Team team, int32_t x, int32_t y);
  void GenerateRandomCollectable(int32_t score, bool bonusEnabled, bool adsEnabled, int32_t x,
                                 int32_t y);
  // The spawn table handed to Initialize; none before.
  const CustomScore* SpawnTable() const { return customScore_.get(); }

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

  Int2 Size() const { return {content_.width, content_.height}; }
  FreeCells Cells() const;
  void List(ChessPiece& cp);
  void List(Collectable& item);
  void Join(ChessPiece& cp);

  BoardContent content_;
  BoardLists lists_{OnRemoveChessPiece};
  std::unique_ptr<const CustomScore> customScore_;
  int32_t yDisplacement_ = 0;  // ahead of the effects, which read it
  std::unique_ptr<ItemEffects> effects_;
  TileCreator* creator_ = nullptr;
  TileGrid tiles_;
};

}  // namespace eg
