// Tiles made and recycled, dressed by a level that follows the score.
#pragma once
#include <string>

#include "menus/SpriteBundle.h"
#include "platform/Behaviour.h"
#include "platform/Template.h"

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
  void ChangeTile(Tile& tile);
  std::string GetSprite();
  void ChangeSprite(Tile& tile);
  int32_t Level() const { return lvl; }
  // A tile's object name: "[3:-2]".
  static std::string CellName(int32_t x, int32_t y);

 private:
  void Advance();

  SpriteBundle spritesBundle;  // no sprites until a skin is given
  int32_t maxScore = 0;
  int32_t lvl = 0;
  int32_t y = 0;
  int32_t x = -1;
};

}  // namespace eg
