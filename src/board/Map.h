#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/Move.h"
#include "board/MoveRules.h"
#include "board/PieceType.h"
#include "items/CollectableType.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Int2.h"
#include "platform/Int3.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace eg {

class ChessPiece;
class Collectable;
class CustomScore;
class PieceTypeGenerator;
class Tile;
class TileCreator;
struct SpriteBundle;

// The board: a window of width × height cells onto an endless column of
// rows, its tiles, and the lists of every piece and item on it. Grid cells
// are window cells; world row = grid row + yDisplacement.
class Map : public Behaviour {
 public:
  Map();
  ~Map() override;

  std::unique_ptr<CustomScore> customScore;
  Template<ChessPiece> pieceTemplate;
  std::vector<std::string> playerPiecesSprites;
  std::vector<std::string> enemyPiecesSprites;
  std::vector<Template<Collectable>> CollectablesTemplates;
  int32_t yDisplacement = 0;
  int32_t width = 8;
  int32_t height = 21;
  SceneObject* EffectsContainer = nullptr;
  TileCreator* creator = nullptr;
  // Tiles live as long as the board (the scene), so plain pointers do.
  std::vector<Tile*> tiles;
  std::vector<Ref<ChessPiece>> chessPieces;
  std::vector<Ref<Collectable>> collectables;
  std::vector<PieceTypeGenerator> piecesGenerator;
  Event<ChessPiece&> OnRemoveChessPiece;
  Event<ChessPiece&> OnAddChessPiece;
  std::vector<std::string> effectsSprites;

  void OnCreate() override;

  // Grid and tiles.
  void Initialize();
  Tile* TileAt(int32_t x, int32_t y) const;
  Int3 GridToPos(Int2 movePos) const;
  Int2 PosToGrid(Int3 movePos) const;
  bool IsPosEmpty(int32_t x, int32_t y) const;
  Int2 GetEmptyPos() const;
  Int2 GetRandomEmptyPos() const;
  void ShowPositions(const ChessPiece& cp);
  void UnshowPositions();
  void SetCPSSprites(const std::vector<std::string>& sprites,
                     const std::vector<std::string>& sprites2);
  void SetTilesSprites(const SpriteBundle& bundle);
  void GenerateTiles();

  // Move generation.
  std::vector<Move> GeneratePositions(const ChessPiece& cp) const;
  std::vector<Move> GeneratePlayerMoves() const;

  // Move resolution.
  void SetChessPieces();
  void SetKing();
  bool CanMove(const ChessPiece& cp, Int2 desiredPos) const;
  void EndCpMove(Int2 pos, ChessPiece& cp);
  void DestroyCpIfOnEnd(Int2 pos, ChessPiece& cp);

  // Creation of pieces and items.
  void GenerateChessPiece(PieceType type, int32_t x, int32_t y, int32_t team, float moveTime,
                          float thinkTime);
  void GenerateRandomChessPiece(int32_t score, int32_t team, int32_t x, int32_t y);
  void GenerateRandomCollectable(int32_t score, bool bonusEnabled, bool adsEnabled, int32_t x,
                                 int32_t y);
  void GenerateCollectable(CollectableType type, int32_t amount, int32_t x, int32_t y);

  // Scrolling.
  void MoveUp();

  // What the board's own lists say about one cell, for the movement rules.
  struct ListView {
    const Map& map;
    int Width() const { return map.width; }
    int Height() const { return map.height; }
    bool IsWalkable(Int2 c) const;
    CellView LookAt(Int2 c, int32_t team) const;
  };

 private:
  // False when the formation holds a character outside the grammar where a
  // piece could stand: the call that lays it out stops there.
  bool LayOutFormation(const std::string& formation, Int2 start, int32_t team, float moveTime,
                       float thinkTime);
  void MakeItem(CollectableType type, int32_t amount, Int2 cell, bool setAmount);
  void AttachBoardCallbacks(ChessPiece& cp);
  void RemoveFromList(const ChessPiece& cp);
  std::vector<Int2> TakenCells() const;
  const std::string& PieceSprite(PieceType type, int32_t team) const;
};

}  // namespace eg
