/*
 * Makes the templates from which the game scene creates its pieces, move lines, tiles and items.
 * Each template wraps a lambda that creates an object under the given parent, adds its behaviours,
 * links them by plain pointers and returns the main one. PieceTemplate puts a ChessPiece on a new
 * object and passes it to Dress, which in turn gives the piece its own line template and sounds.
 * Parts that are not wanted at first, such as labels and the ring, are built at once but left
 * inactive.
 */
#include "scenes/GameTemplates.h"

#include "board/Line.h"
#include "board/Tile.h"
#include "flow/CountdownPlacement.h"
#include "items/CollectableItem.h"
#include "items/DestructibleItem.h"
#include "types/SpriteNames.h"
#include "engine/HitBox.h"
#include "engine/WorldLine.h"
#include "engine/WorldSprite.h"
#include "engine/WorldText.h"

namespace eg {

std::vector<SoundClip> GameTemplates::MoveClips() {
  return {{"piece_move_1"}, {"piece_move_2"}, {"piece_move_3"}};
}

Template<Line> GameTemplates::LineTemplate() {
  return Template<Line>([](Scene& scene, SceneObject* parent) -> Line& {
    SceneObject& o = scene.CreateObject("Line", parent);
    auto& renderer = o.AddBehaviour<WorldLine>();
    renderer.color = {0.55f, 0.85f, 0.55f, 0.75f};  // the player's lines
    renderer.width = 0.1f;
    SceneObject& end = scene.CreateObject("EndPoint", &o);
    auto& marker = end.AddBehaviour<WorldSprite>();
    marker.sprite = "marker:line-end";
    // Copied from the renderer, so the renderer's colour has to be set before this line.
    marker.color = renderer.color;
    marker.width = marker.height = 0.45f;
    auto& line = o.AddBehaviour<Line>();
    line.line = &renderer;
    line.endPoint = &end;
    line.marker = &marker;
    return line;
  });
}

Template<Tile> GameTemplates::TileTemplate() {
  return Template<Tile>([](Scene& scene, SceneObject* parent) -> Tile& {
    SceneObject& o = scene.CreateObject("Tile", parent);
    auto& sprite = o.AddBehaviour<WorldSprite>();
    auto& tile = o.AddBehaviour<Tile>();
    tile.spriteRenderer = &sprite;
    // The ring has an object of its own, so that it can be switched on and off without hiding the
    // tile.
    SceneObject& ring = scene.CreateObject("ShowRing", &o);
    ring.SetLocalPosition({0, 0, -0.1f});
    tile.showRing = &ring.AddBehaviour<WorldSprite>();
    tile.showRing->sprite = "marker:shown";
    ring.SetActive(false);
    return tile;
  });
}

// Run this once for a piece: a second call would add another sprite, hit box and label to the same
// object.
void GameTemplates::Dress(ChessPiece& piece) {
  Scene& scene = piece.GetScene();
  SceneObject& o = piece.Object();
  auto& sprite = o.AddBehaviour<WorldSprite>();
  sprite.width = sprite.height = 0.92f;
  o.AddBehaviour<HitBox>().size = {1, 1};
  SceneObject& label = scene.CreateObject("Countdown", &o);
  label.SetLocalPosition({0, CountdownPlacement::kBelowPiece, -0.05f});
  auto& text = label.AddBehaviour<WorldText>();
  // As large as a cell allows: never wider than most of it, even at the
  // countdown's first punch, so that two side by side never touch.
  text.size = 0.3f;
  text.maxWidth = 0.9f;
  text.rim = 0.15f;
  label.SetActive(false);
  piece.SetContent({&sprite, &text, LineTemplate(), MoveClips(), DestroyClip()});
}

Template<ChessPiece> GameTemplates::PieceTemplate() {
  return Template<ChessPiece>([](Scene& scene, SceneObject* parent) -> ChessPiece& {
    SceneObject& o = scene.CreateObject("ChessPiece", parent);
    auto& piece = o.AddBehaviour<ChessPiece>();
    Dress(piece);
    return piece;
  });
}

Template<Collectable> GameTemplates::ItemTemplate(CollectableType type) {
  // The type is captured by value, because the lambda runs after ItemTemplate has returned.
  return Template<Collectable>([type](Scene& scene, SceneObject* parent) -> Collectable& {
    SceneObject& o = scene.CreateObject(std::string(CollectableTypeName(type)), parent);
    auto& sprite = o.AddBehaviour<WorldSprite>();
    sprite.sprite = sprites::Item(type);
    sprite.width = sprite.height = 0.78f;
    // Gold, ruby, teleport, roll and ad act on the spot; the rest go to the bar.
    const bool onTheSpot = IsInstantKind(type);
    // A kind that goes to the bar is finished here with its sprite alone; only the others get the
    // amount label below.
    if (!onTheSpot) {
      return o.AddBehaviour<CollectableItem>(type);
    }
    auto& item = o.AddBehaviour<DestructibleItem>(type);
    SceneObject& label = scene.CreateObject("Amount", &o);
    label.SetLocalPosition({0.26f, -0.28f, -0.05f});
    auto& text = label.AddBehaviour<WorldText>();
    text.size = 0.28f;
    text.color = {1, 0.95f, 0.6f, 1};
    label.SetActive(false);
    item.text = &text;
    return item;
  });
}

}  // namespace eg
