#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eg {

// A skin: for pieces, the player's (sprites) and the opponent's (sprites2)
// sprites by piece code; for tiles, spritesDiversity variants per board level,
// level after level.
struct SpriteBundle {
  std::string id;
  std::vector<std::string> sprites;
  std::vector<std::string> sprites2;
  bool isChessPiecesSprites = false;
  int32_t spritesDiversity = 3;
};

}  // namespace eg
