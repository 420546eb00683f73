#pragma once
#include "board/ChessPiece.h"
#include "types/CollectableType.h"
#include "engine/Template.h"

namespace eg {

class Collectable;
class Line;
class Tile;

// The template objects of the game scene: what a piece, a move line, a tile
// and each kind of item are made of.
class GameTemplates {
 public:
  static std::vector<SoundClip> MoveClips();
  static SoundClip DestroyClip() { return {"piece_destroy"}; }

  static Template<Line> LineTemplate();
  static Template<Tile> TileTemplate();
  static Template<ChessPiece> PieceTemplate();
  static Template<Collectable> ItemTemplate(CollectableType type);

  // Builds the parts every piece has (sprite, collider, countdown label, line
  // template, sounds) around a piece behaviour already on its object.
  static void Dress(ChessPiece& piece);
};

}  // namespace eg
