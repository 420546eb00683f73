#pragma once
#include <string>

#include "menus/SpriteBundle.h"
#include "platform/Behaviour.h"
#include "platform/Template.h"

namespace eg {

class SceneObject;
class Tile;

// Makes the tiles and picks each one's sprite from the tile skin by a level
// that follows the score.
class TileCreator : public Behaviour {
 public:
  Template<Tile> tileTemplate;

  // Its start listens to the score, which must happen before the game
  // manager's start sets the first score.
  int StartOrder() const override { return -10; }
  void OnStart() override;

  // A copy: the skin lists of the scene may change or die before the tiles.
  void SpritesBundle(const SpriteBundle& bundle) { spritesBundle = bundle; }
  const SpriteBundle& CurrentBundle() const { return spritesBundle; }
  void ScoreChanged(int32_t Score);
  Tile& GenerateTile(SceneObject& parent);
  void ChangeTile(Tile& tile);
  std::string GetSprite();
  void ChangeSprite(Tile& tile);
  int32_t Level() const { return lvl; }

 private:
  void Advance();

  SpriteBundle spritesBundle;  // no sprites until a skin is given
  int32_t lvl = 0;
  int32_t y = 0;
  int32_t x = -1;
};

}  // namespace eg
