#include "scenes/GameTemplates.h"

#include "board/Line.h"
#include "board/Tile.h"
#include "items/CollectableItem.h"
#include "items/DestructableItem.h"
#include "platform/BoxCollider2D.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/WorldText.h"
#include "scenes/SpriteNames.h"

namespace eg {

std::vector<AudioClip> GameTemplates::MoveClips() {
  return {{"piece_move_1"}, {"piece_move_2"}, {"piece_move_3"}};
}

Template<Line> GameTemplates::LineTemplate() {
  return Template<Line>([](Scene& scene, GameObject* parent) -> Line& {
    GameObject& o = scene.CreateObject("Line", parent);
    auto& renderer = o.AddComponent<LineRenderer>();
    renderer.color = {0.55f, 0.85f, 0.55f, 0.75f};  // the player's lines
    renderer.width = 0.1f;
    GameObject& end = scene.CreateObject("EndPoint", &o);
    auto& marker = end.AddComponent<SpriteRenderer>();
    marker.sprite = "marker:line-end";
    marker.color = renderer.color;
    marker.width = marker.height = 0.45f;
    auto& line = o.AddComponent<Line>();
    line.line = &renderer;
    line.endPoint = &end;
    line.marker = &marker;
    return line;
  });
}

Template<Tile> GameTemplates::TileTemplate() {
  return Template<Tile>([](Scene& scene, GameObject* parent) -> Tile& {
    GameObject& o = scene.CreateObject("Tile", parent);
    auto& sprite = o.AddComponent<SpriteRenderer>();
    auto& tile = o.AddComponent<Tile>();
    tile.spriteRenderer = &sprite;
    return tile;
  });
}

void GameTemplates::Dress(ChessPiece& piece) {
  Scene& scene = piece.GetScene();
  GameObject& o = piece.Object();
  auto& sprite = o.AddComponent<SpriteRenderer>();
  sprite.width = sprite.height = 0.92f;
  o.AddComponent<BoxCollider2D>().size = {1, 1};
  GameObject& label = scene.CreateObject("Countdown", &o);
  label.SetLocalPosition({0, -0.36f, -0.05f});
  auto& text = label.AddComponent<WorldText>();
  text.size = 0.26f;
  label.SetActive(false);
  piece.SpRenderer = &sprite;
  piece.text = &text;
  piece.lineTemplate = LineTemplate();
  piece.moveClips = MoveClips();
  piece.destroyClip = DestroyClip();
}

Template<ChessPiece> GameTemplates::PieceTemplate() {
  return Template<ChessPiece>([](Scene& scene, GameObject* parent) -> ChessPiece& {
    GameObject& o = scene.CreateObject("ChessPiece", parent);
    auto& piece = o.AddComponent<ChessPiece>();
    Dress(piece);
    return piece;
  });
}

Template<Collectable> GameTemplates::ItemTemplate(CollectableType type) {
  return Template<Collectable>([type](Scene& scene, GameObject* parent) -> Collectable& {
    GameObject& o = scene.CreateObject(std::string(CollectableTypeName(type)), parent);
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.sprite = sprites::Item(type);
    sprite.width = sprite.height = 0.78f;
    // Gold, ruby, teleport, roll and ad act on the spot; the rest go to the bar.
    const bool onTheSpot = IsInstantKind(type);
    if (!onTheSpot) {
      auto& item = o.AddComponent<CollectableItem>();
      item.type = type;
      return item;
    }
    auto& item = o.AddComponent<DestructableItem>();
    item.type = type;
    GameObject& label = scene.CreateObject("Amount", &o);
    label.SetLocalPosition({0.26f, -0.28f, -0.05f});
    auto& text = label.AddComponent<WorldText>();
    text.size = 0.28f;
    text.color = {1, 0.95f, 0.6f, 1};
    label.SetActive(false);
    item.text = &text;
    return item;
  });
}

}  // namespace eg
