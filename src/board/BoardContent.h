// What the scene gives the board: its size, its templates and its sprites.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Template.h"
#include "spawning/PieceTypeGenerator.h"

namespace eg {

class ChessPiece;
class Collectable;
class SceneObject;

// The board's content, as the scene's builder sets it; the pieces' sprites
// follow the chosen skin (Map::SetCPSSprites).
struct BoardContent {
  Template<ChessPiece> pieceTemplate;
  std::vector<std::string> playerPiecesSprites;  // by PieceType, for the player's side
  std::vector<std::string> enemyPiecesSprites;   // by PieceType, for any other side
  std::vector<Template<Collectable>> collectablesTemplates;  // by CollectableType
  int32_t width = 8;  // the tile creator counts 8 columns, whatever this says
  int32_t height = 21;
  SceneObject* effectsContainer = nullptr;  // parent of the item effects' pictures
  std::vector<PieceTypeGenerator> piecesGenerator;  // nothing reads it
  std::vector<std::string> effectsSprites;          // freeze, warm, two explosions
};

}  // namespace eg
