// One piece or one item made from the board's templates.
#include "board/BoardFactory.h"

#include "board/BoardContent.h"
#include "board/ChessPiece.h"
#include "board/GridCells.h"
#include "items/Collectable.h"
#include "items/DestructibleItem.h"
#include "engine/Engine.h"
#include "engine/WorldSprite.h"

namespace eg {

namespace {
constexpr float kItemDepth = -1;
}  // namespace

const std::string& BoardFactory::PieceSprite(PieceType type, Team team) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kNone;
  const auto& list =
      team != Team::Player ? content_.enemyPiecesSprites : content_.playerPiecesSprites;
  // A negative code turns into a huge unsigned number, so the one bound check below covers both
  // ends.
  const auto i = size_t(int32_t(type));
  return i < list.size() ? list[i] : kNone;
}

ChessPiece* BoardFactory::MakePiece(PieceType type, Int2 cell, Team team, float moveTime,
                                    float waitTime) const {
  if (!content_.pieceTemplate) return nullptr;
  const std::string& sprite = PieceSprite(type, team);
  // Checked before cloning, so a piece that cannot be shown leaves nothing behind in the scene.
  if (sprite.empty()) {
    scene_.GetEngine().log.Write("No sprite for piece code " + std::to_string(int32_t(type)) +
                                 ": no piece made");
    return nullptr;
  }
  ChessPiece& cp = content_.pieceTemplate.Clone(scene_);
  cp.Initialize(team, type);
  if (cp.SpRenderer()) cp.SpRenderer()->sprite = sprite;
  // The current and the basic times start out equal: a moveTime of 0.5 sets both to 0.5.
  cp.SetMoveTime(moveTime);
  cp.SetBasicMoveTime(moveTime);
  cp.SetWaitTime(waitTime);
  cp.SetBasicWaitTime(waitTime);
  cp.SetIsMoving(false);
  cp.SetIsWaiting(false);
  // The piece keeps its cell in grid terms through StandOn, while its object takes the world
  // position, which depends on how far the board has scrolled. Both must come from the same cell.
  const Int3 world = GridToPos(cell, yDisplacement_);
  cp.Object().SetPosition({float(world.x), float(world.y), ChessPiece::kRestDepth});
  cp.StandOn(cell);
  return &cp;
}

Collectable* BoardFactory::MakeItem(CollectableType type, int32_t amount, Int2 cell) const {
  const auto index = size_t(int32_t(type));
  const auto& templates = content_.collectablesTemplates;
  // The size is tested first, since indexing past the end is undefined; a slot within range may
  // still hold no template.
  if (index >= templates.size() || !templates[index]) {
    scene_.GetEngine().log.Write("No template for item kind " + std::to_string(int32_t(type)) +
                                 ": no item made");
    return nullptr;
  }
  Collectable& item = templates[index].Clone(scene_);
  // The pointer form of the cast gives null for another class, where a reference cast would throw.
  if (auto* d = dynamic_cast<DestructibleItem*>(&item)) d->Initialize(amount);
  item.SetPos(cell);
  const Int3 world = GridToPos(cell, yDisplacement_);
  item.Object().SetPosition({float(world.x), float(world.y), kItemDepth});
  return &item;
}

}  // namespace eg
