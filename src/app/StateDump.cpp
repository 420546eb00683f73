/*
 * Turns the running game into one JSON object, built from the active scene and the engine. Take
 * first fills the panels that are made late, then passes one writer through the sections in a
 * fixed order. The sections that describe parts of a scene look those parts up themselves and
 * leave their keys out when they are missing, so a reader must allow for absent keys. The sounds
 * and the log are different: taking a dump uses them up, so two dumps in a row do not hold the
 * same entries.
 */
#include "app/StateDump.h"

#include <variant>

#include "app/AdsDump.h"
#include "app/DeviceDump.h"
#include "app/FeedbackDump.h"
#include "app/ItemsDump.h"
#include "app/JsonWriter.h"
#include "board/ChessPiece.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "flow/CameraHandler.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "items/DestructibleItem.h"
#include "menus/CustomizationItem.h"
#include "menus/Customize.h"
#include "menus/LazyPanel.h"
#include "types/SpriteNames.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/SoundPlayer.h"
#include "engine/UIButton.h"
#include "engine/UIGraphic.h"
#include "engine/WorldSprite.h"
#include "spawning/CustomScore.h"

namespace eg {

namespace {

void Cell(JsonWriter& json, std::string_view key, Int2 c) {
  json.Key(key).BeginArray().Int(c.x).Int(c.y).EndArray();
}

void Point(JsonWriter& json, std::string_view key, Vec3 p) {
  json.Key(key).BeginArray().Float(p.x).Float(p.y).Float(p.z).EndArray();
}

void Color(JsonWriter& json, std::string_view key, Rgba c) {
  json.Key(key).BeginArray().Float(c.r).Float(c.g).Float(c.b).Float(c.a).EndArray();
}

// An object without a LayoutRect is not a UI element and writes nothing. Text, tint, sprite and
// interactable appear just when the behaviour that holds them is there, so a missing key means no
// such behaviour, not an empty value.
void Element(JsonWriter& json, const SceneObject& o) {
  if (!o.FindBehaviour<LayoutRect>()) return;
  json.BeginObject().Field("name", o.Name());
  json.Field("active", o.ActiveFlag()).Field("visible", o.ActiveInTree());
  if (const auto* text = o.FindBehaviour<UIText>()) json.Field("text", text->text);
  if (const auto* g = o.FindBehaviour<UIGraphic>()) Color(json, "tint", g->color);
  if (const auto* image = o.FindBehaviour<UIImage>()) json.Field("sprite", image->sprite);
  if (const auto* b = o.FindBehaviour<UIButton>()) json.Field("interactable", b->interactable);
  json.EndObject();
}

// Depth first, each child ahead of its own children. The object passed in is not written; the
// caller has done that.
void ElementsBelow(JsonWriter& json, const SceneObject& o) {
  for (const SceneObject* child : o.Children()) {
    Element(json, *child);
    ElementsBelow(json, *child);
  }
}

bool InLazyPanel(const SceneObject& o) {
  // The search begins at the parent, so a lazy panel does not count as inside itself and WriteUi
  // still lists it.
  for (const SceneObject* up = o.Parent(); up; up = up->Parent())
    if (up->FindBehaviour<LazyPanel>()) return true;
  return false;
}

}  // namespace

std::string StateDump::Take() {
  // A dump lists every panel's contents, made or not yet.
  if (const Scene* scene = engine_.ActiveScene()) LazyPanel::FillAll(*scene);
  JsonWriter json;
  json.BeginObject();
  WriteScene(json);
  WriteBoard(json);
  WritePieces(json);
  WriteItems(json);
  if (const Scene* scene = engine_.ActiveScene()) {
    ItemsDump::Write(json, *scene);
    FeedbackDump::Write(json, *scene);
  }
  WriteCamera(json);
  WriteSpawns(json);
  WriteUi(json);
  WriteOffers(json);
  AdsDump::Write(json, engine_);
  DeviceDump::Write(json, engine_);
  WriteAudio(json);
  WritePrefs(json);
  WriteLog(json);
  json.EndObject();
  return json.Text();
}

void StateDump::WriteScene(JsonWriter& json) const {
  const Scene* scene = engine_.ActiveScene();
  json.Field("scene", scene ? scene->Name() : std::string());
  json.Field("sceneLoads", engine_.SceneLoadCount());
  json.Field("frame", engine_.time.frameCount);
  json.Field("time", engine_.time.gameClock);
  json.Field("realtime", engine_.time.realClock);
  json.Field("timeScale", engine_.time.timeScale);
  const GameManager* gm = scene ? scene->FindFirst<GameManager>(true) : nullptr;
  // Without a GameManager the pause holders and scores are left out rather than written as zero.
  if (!gm) return;
  json.Key("pauseHolders").BeginArray();
  for (PauseHolder holder : gm->PauseHolders()) json.String(PauseHolderName(holder));
  json.EndArray();
  json.Field("score", gm->Score());
  json.Field("whitePoints", gm->WhitePoints());
  json.Field("darkPoints", gm->DarkPoints());
  json.Field("bestScore", gm->BestScore());
}

void StateDump::WriteBoard(JsonWriter& json) const {
  const Scene* scene = engine_.ActiveScene();
  const Map* map = scene ? scene->FindFirst<Map>(true) : nullptr;
  if (!map) return;
  json.Field("yDisplacement", map->YDisplacement());
  json.Key("tiles").BeginArray();
  // Row by row: a board three wide gives (0,0), (1,0), (2,0), then (0,1).
  for (int32_t y = 0; y < map->Height(); ++y)
    for (int32_t x = 0; x < map->Width(); ++x) {
      const Tile* t = map->TileAt(x, y);
      // Empty places are skipped, so an entry's index does not give its position; a reader has to
      // use "cell".
      if (!t) continue;
      json.BeginObject().Field("name", t->Object().Name());
      Cell(json, "cell", t->Pos());
      if (t->spriteRenderer) {
        json.Field("sprite", t->spriteRenderer->sprite);
        Color(json, "tint", t->spriteRenderer->color);
      }
      json.EndObject();
    }
  json.EndArray();
}

// The pieces come from the scene, not from the map's list, so one that the map does not hold is
// dumped too, with "onBoard" false.
void StateDump::WritePieces(JsonWriter& json) const {
  const Scene* scene = engine_.ActiveScene();
  if (!scene) return;
  const Map* map = scene->FindFirst<Map>(true);
  json.Key("pieces").BeginArray();
  for (const ChessPiece* p : scene->FindAll<ChessPiece>(true)) {
    json.BeginObject();
    json.Field("type", sprites::PieceKindName(p->Type())).Field("code", int32_t(p->Type()));
    json.Field("team", int32_t(p->GetTeam()));
    Cell(json, "pos", p->Pos());
    Cell(json, "oldPos", p->OldPos());
    Point(json, "world", p->Object().Position());
    json.Field("moveTime", p->MoveTime()).Field("waitTime", p->WaitTime());
    json.Field("basicMoveTime", p->BasicMoveTime()).Field("basicWaitTime", p->BasicWaitTime());
    json.Field("isMoving", p->IsMoving()).Field("isWaiting", p->IsWaiting());
    json.Field("unbreakable", p->Unbreakable());
    json.Field("isQueuedMove", p->IsQueuedMove());
    if (p->IsQueuedMove()) Cell(json, "queuedPos", p->QueuedNormalizedPos());
    if (!p->CountdownText().empty()) json.Field("countdown", p->CountdownText());
    json.Field("line", p->GetLine().Exists());
    json.Field("sprite", p->SpRenderer() ? p->SpRenderer()->sprite : std::string());
    bool listed = false;
    // Compared by address, so the entry must be this very piece and not one of the same kind or
    // position. With no map every piece reads as not on the board.
    if (map)
      for (const auto& r : map->ChessPieces()) listed = listed || r.Raw() == p;
    json.Field("onBoard", listed);
    json.EndObject();
  }
  json.EndArray();
}

void StateDump::WriteItems(JsonWriter& json) const {
  const Scene* scene = engine_.ActiveScene();
  if (!scene) return;
  json.Key("items").BeginArray();
  for (const Collectable* c : scene->FindAll<Collectable>(true)) {
    json.BeginObject();
    json.Field("kind", CollectableTypeName(c->Type())).Field("code", int32_t(c->Type()));
    json.Field("class", c->ClassName());
    Cell(json, "pos", c->Pos());
    Point(json, "world", c->Object().Position());
    json.Field("amount", c->Amount());
    // Only a DestructibleItem carries a label here, hence the cast; an empty label leaves the key
    // out.
    if (const auto* d = dynamic_cast<const DestructibleItem*>(c))
      if (const std::string label = d->LabelText(); !label.empty()) json.Field("label", label);
    json.EndObject();
  }
  json.EndArray();
}

void StateDump::WriteCamera(JsonWriter& json) const {
  const Scene* scene = engine_.ActiveScene();
  const Camera* camera = scene ? scene->MainCamera() : nullptr;
  if (!camera) return;
  json.Key("camera").BeginObject();
  json.Field("y", camera->Object().Position().y);
  json.Field("orthographicSize", camera->viewSize);
  if (const auto* handler = camera->Object().FindBehaviour<CameraHandler>()) {
    json.Field("oldKingY", handler->OldKingY());
    json.Field("upDist", handler->upDist);
    json.Field("smallMap", handler->smallMap);
    json.Field("framingRow", int32_t(handler->FramingRow() + 1));  // 1-based, as in the table
    const CameraHandler::Rows rows = handler->RowsShown();
    json.Key("rows").BeginArray().Int(rows.first).Int(rows.last).EndArray();
  }
  json.EndObject();
}

// The dump's key for a band's or row's share keeps the spelling its first
// readers parse.
constexpr const char* kPercentageKey = "procentage";

void StateDump::WriteSpawns(JsonWriter& json) const {
  const Scene* scene = engine_.ActiveScene();
  const Map* map = scene ? scene->FindFirst<Map>(true) : nullptr;
  if (!map || !map->SpawnTable()) return;
  const CustomScore& table = *map->SpawnTable();
  json.Key("spawns").BeginArray();
  for (size_t i = 0; i < table.KeyCount(); ++i) {
    const CustomScore::ScoreKey& band = table.KeyAt(i);
    json.BeginObject().Field(kPercentageKey, band.Percentage);
    // The score the band reaches, not rounded: a share of 0.0155 of a maximum of 1000 gives 15.5,
    // where SpawnTableCheck would print 15.
    json.Field("bound", band.Percentage * float(table.MaxScore()));
    Color(json, "color", band.Color);
    json.Key("pieces").BeginArray().Int(band.MinPiecesSpawn).Int(band.MaxPiecesSpawn).EndArray();
    json.Key("items").BeginArray().Int(band.MinCollectableSpawn).Int(band.MaxCollectableSpawn).EndArray();
    json.Key("pieceRows").BeginArray();
    for (size_t r = 0; r < band.PieceKeyCount(); ++r) {
      const CustomScore::PieceKey& row = band.PieceKeyAt(r);
      json.BeginObject().Field(kPercentageKey, row.Percentage).Field("formation", row.Formation);
      // Each pair is minimum then maximum. SpawnTableCheck prints the same two pairs as move time
      // and wait time.
      json.Key("speed").BeginArray().Float(row.MinSpeed).Float(row.MaxSpeed).EndArray();
      json.Key("gear").BeginArray().Float(row.MinGear).Float(row.MaxGear).EndArray();
      json.EndObject();
    }
    json.EndArray().Key("itemRows").BeginArray();
    for (size_t r = 0; r < band.CollectableKeyCount(); ++r) {
      const CustomScore::CollectableKey& row = band.CollectableKeyAt(r);
      json.BeginObject().Field(kPercentageKey, row.Percentage);
      json.Field("kind", CollectableTypeName(row.Type)).Field("amount", row.Amount).EndObject();
    }
    json.EndArray().EndObject();
  }
  json.EndArray();
}

void StateDump::WriteUi(JsonWriter& json) const {
  const Scene* scene = engine_.ActiveScene();
  if (!scene) return;
  // A panel made when first shown lists its contents after its own object,
  // where they would stand had they been made with the scene.
  json.Key("ui").BeginArray();
  for (const auto& o : scene->Objects()) {
    // Anything under a lazy panel is passed over here and written right after the panel instead.
    // With objects P, T, B, where B is a child of lazy panel P, the order becomes P, B, T. A lazy
    // panel inside another is skipped in this loop and reached through the outer one, so nothing
    // is listed twice.
    if (InLazyPanel(*o)) continue;
    Element(json, *o);
    if (o->FindBehaviour<LazyPanel>()) ElementsBelow(json, *o);
  }
  json.EndArray();
}

void StateDump::WriteOffers(JsonWriter& json) const {
  const Scene* scene = engine_.ActiveScene();
  const Customize* screen = scene ? scene->FindFirst<Customize>(true) : nullptr;
  // Ownership and selection are asked of the Customize screen, so a scene without one gets no
  // offers at all.
  if (!screen) return;
  json.Key("offers").BeginArray();
  for (const CustomizationItem* offer : scene->FindAll<CustomizationItem>(true)) {
    json.BeginObject().Field("id", offer->id).Field("itemName", offer->itemName);
    json.Field("cost", offer->cost).Field("isCpSprite", offer->isCpSprite);
    json.Field("owned", screen->IsOwned(*offer)).Field("selected", screen->IsSelected(*offer));
    json.EndObject();
  }
  json.EndArray();
}

void StateDump::WriteAudio(JsonWriter& json) {
  const Scene* scene = engine_.ActiveScene();
  if (scene)
    for (const SoundPlayer* s : scene->FindAll<SoundPlayer>(true)) {
      // The first looping player found is taken for the music, and the search stops there; if none
      // loops, the key is missing.
      if (!s->loop) continue;
      // Indexed by the number of State(), so the order of the names must match that enum, with
      // stopped at 0.
      static constexpr const char* kStates[] = {"stopped", "playing", "paused"};
      json.Key("music").BeginObject().Field("clip", s->clip.name);
      json.Field("state", kStates[int(s->State())]).EndObject();
      break;
    }
  // Read before TakePlayed, so that taking the clips cannot change the number reported with them.
  const size_t dropped = sounds_ ? sounds_->Dropped() : 0;
  json.Key("sounds").BeginArray();
  // Without a sink the array stays empty and the dropped count is 0, but both keys are still
  // written.
  if (sounds_)
    for (const PlayedClip& c : sounds_->TakePlayed()) {
      json.BeginObject().Field("name", c.name);
      Point(json, "pos", c.position);
      json.Field("volume", c.volume).EndObject();
    }
  json.EndArray();
  json.Field("soundsDropped", int64_t(dropped));
}

void StateDump::WritePrefs(JsonWriter& json) const {
  json.Key("prefs").BeginObject();
  for (const auto& [key, value] : engine_.prefs.All()) {
    json.Key(key);
    // A preference is either a string or a 32-bit integer; std::get would throw on a third kind.
    if (const auto* s = std::get_if<std::string>(&value))
      json.String(*s);
    else
      json.Int(std::get<int32_t>(value));
  }
  json.EndObject();
}

void StateDump::WriteLog(JsonWriter& json) {
  json.Key("log").BeginArray();
  // The mark starts at 0 and moves up after each dump. If the count is 12 at one dump and 15 at
  // the next, the second asks for what came after 12.
  for (const std::string& line : engine_.log.Since(logMark_)) json.String(line);
  json.EndArray();
  logMark_ = engine_.log.Count();
}

}  // namespace eg
