// One piece or one item made from the board's templates.
#pragma once
#include <cstdint>
#include <string>

#include "types/PieceType.h"
#include "types/Team.h"
#include "types/CollectableType.h"
#include "engine/Int2.h"

namespace eg {

class ChessPiece;
class Collectable;
class Scene;
struct BoardContent;

// Makes one piece or one item from the board's templates in the scene,
// standing on its grid cell as the board has scrolled; the board lists it.
// Content without a sprite or a template makes nothing, and the log says so.
class BoardFactory {
 public:
  BoardFactory(const BoardContent& content, Scene& scene, int32_t yDisplacement)
      : content_(content), scene_(scene), yDisplacement_(yDisplacement) {}

  ChessPiece* MakePiece(PieceType type, Int2 cell, Team team, float moveTime, float waitTime) const;
  // A DestructibleItem takes the amount; another class keeps its template's.
  Collectable* MakeItem(CollectableType type, int32_t amount, Int2 cell) const;

 private:
  const std::string& PieceSprite(PieceType type, Team team) const;

  const BoardContent& content_;
  Scene& scene_;
  int32_t yDisplacement_;
};

}  // namespace eg
