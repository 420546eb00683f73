#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Template.h"

namespace eg {

class GameObject;
class Tile;
struct SpriteBundle;

// Makes the tiles and picks each one's sprite from the tile skin by a level
// that follows the score.
class TileCreator : public Behaviour {
 public:
  Template<Tile> tileTemplate;

  // Its start listens to the score, which must happen before the game
  // manager's start sets the first score.
  int StartOrder() const override { return -10; }
  void Start() override;

  void SpritesBundle(const SpriteBundle* bundle) { spritesBundle = bundle; }
  const SpriteBundle* CurrentBundle() const { return spritesBundle; }
  void ScoreChanged(int32_t Score);
  Tile& GenerateTile(GameObject& parent);
  void ChangeTile(Tile& tile);
  std::string GetSprite();
  void ChangeSprite(Tile& tile);
  int32_t Level() const { return lvl; }

 private:
  void Advance();

  const SpriteBundle* spritesBundle = nullptr;
  int32_t lvl = 0;
  int32_t y = 0;
  int32_t x = -1;
};

}  // namespace eg
