// Tiles made and recycled, dressed by a level that follows the score.
#pragma once
#include <string>

#include "types/SpriteBundle.h"
#include "engine/Behaviour.h"
#include "engine/Template.h"

namespace eg {

class SceneObject;
class Tile;

// Makes the tiles and picks each one's sprite from the tile skin by a level
// that follows the score: the game flow hands it the winning score and every
// new score.
class TileCreator : public Behaviour {
 public:
  Template<Tile> tileTemplate;

  // The winning score: its thirds are the levels. None until it is given.
  void SetMaxScore(int32_t value) { maxScore = value; }

  // A copy: the skin lists of the scene may change or die before the tiles.
  void SpritesBundle(const SpriteBundle& bundle) { spritesBundle = bundle; }
  const SpriteBundle& CurrentBundle() const { return spritesBundle; }
  void ScoreChanged(int32_t score);
  Tile& GenerateTile(SceneObject& parent);
  // A recycled tile's next world row and sprite, drawn in the order tiles
  // come round; Dress gives them to it.
  struct Look {
    int32_t row = 0;
    int32_t sprite = -1;  // in the skin's list; none without sprites
  };
  Look NextLook();
  void Dress(Tile& tile, Look look);
  void ChangeTile(Tile& tile) { Dress(tile, NextLook()); }
  std::string GetSprite();
  int32_t Level() const { return lvl; }
  // A tile's object name: "[3:-2]".
  static std::string CellName(int32_t x, int32_t y);

 private:
  void Advance();
  int32_t DrawSprite();
  std::string SpriteAt(int32_t index) const;

  SpriteBundle spritesBundle;  // no sprites until a skin is given
  int32_t maxScore = 0;
  int32_t lvl = 0;
  int32_t y = 0;
  int32_t x = -1;
};

}  // namespace eg
