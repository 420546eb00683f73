// One piece or one item made from the board's templates.
#include "board/BoardFactory.h"

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "items/Collectable.h"
#include "items/DestructibleItem.h"
#include "engine/Engine.h"
#include "engine/WorldSprite.h"

namespace eg {

namespace {
constexpr float kItemDepth = -1;
}  // namespace

const std::string& BoardFactory::PieceSprite(PieceType type, Team team) const {
  static const std::string kNone;
  const auto& list = team != Team::Player ? map.enemyPiecesSprites : map.playerPiecesSprites;
  const auto i = size_t(int32_t(type));
  return i < list.size() ? list[i] : kNone;
}

ChessPiece* BoardFactory::MakePiece(PieceType type, Int2 cell, Team team, float moveTime,
                                    float waitTime) const {
  if (!map.pieceTemplate) return nullptr;
  const std::string& sprite = PieceSprite(type, team);
  if (sprite.empty()) {
    map.GetEngine().log.Write("No sprite for piece code " + std::to_string(int32_t(type)) +
                              ": no piece made");
    return nullptr;
  }
  ChessPiece& cp = map.pieceTemplate.Clone(map.GetScene());
  cp.Initialize(team, type);
  if (cp.SpRenderer()) cp.SpRenderer()->sprite = sprite;
  cp.SetMoveTime(moveTime);
  cp.SetBasicMoveTime(moveTime);
  cp.SetWaitTime(waitTime);
  cp.SetBasicWaitTime(waitTime);
  cp.SetIsMoving(false);
  cp.SetIsWaiting(false);
  const Int3 world = map.GridToPos(cell);
  cp.Object().SetPosition({float(world.x), float(world.y), ChessPiece::kRestDepth});
  cp.StandOn(cell);
  return &cp;
}

Collectable* BoardFactory::MakeItem(CollectableType type, int32_t amount, Int2 cell) const {
  const auto index = size_t(int32_t(type));
  if (index >= map.CollectablesTemplates.size() || !map.CollectablesTemplates[index]) {
    map.GetEngine().log.Write("No template for item kind " + std::to_string(int32_t(type)) +
                              ": no item made");
    return nullptr;
  }
  Collectable& item = map.CollectablesTemplates[index].Clone(map.GetScene());
  if (auto* d = dynamic_cast<DestructibleItem*>(&item)) d->Initialize(amount);
  item.Pos = cell;
  const Int3 world = map.GridToPos(cell);
  item.Object().SetPosition({float(world.x), float(world.y), kItemDepth});
  return &item;
}

}  // namespace eg
