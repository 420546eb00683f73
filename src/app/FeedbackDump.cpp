/*
 * Copies what the board and menus show at this moment from the scene's components into a JSON
 * dump. Write runs one private method per group in a fixed order; each finds its component in the
 * scene and writes nothing, not even the key, when it is absent. The methods share only the
 * writer, and each closes every object and array it opens, so that the next can add its key to the
 * object the caller has open. The scene is only read.
 */
#include "app/FeedbackDump.h"

#include "app/JsonWriter.h"
#include "board/ChessPiece.h"
#include "board/Map.h"
#include "flow/BoardFeedback.h"
#include "flow/CountdownPlacement.h"
#include "flow/DragPreview.h"
#include "flow/EffectLooks.h"
#include "flow/ItemAim.h"
#include "flow/LastBoard.h"
#include "flow/ThreatView.h"
#include "menus/HudLayout.h"
#include "menus/RunSummary.h"
#include "types/SpriteNames.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/WorldSprite.h"

namespace eg {

void FeedbackDump::Write(JsonWriter& json, const Scene& scene) {
  WritePictures(json, scene);
  WriteDrag(json, scene);
  WriteItemAim(json, scene);
  WriteEffectLooks(json, scene);
  WriteThreats(json, scene);
  WriteCountdowns(json, scene);
  WriteLayout(json, scene);
  WriteLastBoard(json, scene);
  WriteSummary(json, scene);
}

void FeedbackDump::WritePictures(JsonWriter& json, const Scene& scene) {
  const BoardFeedback* feedback = scene.FindFirst<BoardFeedback>(true);
  if (!feedback) return;
  json.Key("feedback").BeginArray();
  // A component with no pictures still gives an empty array, which tells it apart from a scene
  // without the component.
  for (const BoardFeedback::Picture& p : feedback->Pictures()) {
    json.BeginObject().Field("kind", BoardFeedback::KindName(p.kind));
    json.Key("world").BeginArray().Float(p.world.x).Float(p.world.y).EndArray();
    // The key is left out for a picture without text, so a reader must treat it as optional.
    if (!p.text.empty()) json.Field("text", p.text);
    json.Field("age", p.age).Field("life", p.life).EndObject();
  }
  json.EndArray();
}

void FeedbackDump::WriteDrag(JsonWriter& json, const Scene& scene) {
  const DragPreview* preview = scene.FindFirst<DragPreview>(true);
  if (!preview) return;
  json.Key("drag").BeginObject().Field("ghost", preview->Shown());
  // Shown alone is not enough to go by: the ghost pointer may be null, and then "ghost" is true
  // with no "ghostAt" or "ghostSprite" after it.
  if (preview->Shown() && preview->ghost) {
    const Vec3 at = preview->ghost->Object().Position();
    json.Key("ghostAt").BeginArray().Float(at.x).Float(at.y).EndArray();
    json.Field("ghostSprite", preview->ghost->sprite);
  }
  // Outside the ghost's test, so a travel time is written whenever there is one, with or without a
  // ghost.
  if (!preview->TravelTimeText().empty()) json.Field("travelTime", preview->TravelTimeText());
  json.EndObject();
}

void FeedbackDump::WriteItemAim(JsonWriter& json, const Scene& scene) {
  const ItemAim* aim = scene.FindFirst<ItemAim>(true);
  if (!aim) return;
  const ItemAim::Aim& a = aim->Now();
  json.Key("itemAim").BeginObject().Field("shown", a.shown);
  // When no aim is shown the group is just "shown": false, and whatever else the aim holds stays
  // out of the dump.
  if (a.shown) {
    json.Field("kind", CollectableTypeName(a.kind));
    json.Key("centre").BeginArray().Int(a.centre.x).Int(a.centre.y).EndArray();
    json.Field("side", a.side).Field("fits", a.fits).Key("marked").BeginArray();
    // Each cell is a pair of its own: cells (2,3) and (3,3) come out as [[2,3],[3,3]].
    for (const Int2& c : a.marked) json.BeginArray().Int(c.x).Int(c.y).EndArray();
    json.EndArray();
  }
  json.EndObject();
}

void FeedbackDump::WriteEffectLooks(JsonWriter& json, const Scene& scene) {
  const EffectLooks* looks = scene.FindFirst<EffectLooks>(true);
  if (!looks) return;
  json.Key("effectLooks").BeginObject().Key("pieces").BeginArray();
  for (const EffectLooks::Marked& m : looks->Pieces()) {
    json.BeginObject().Key("pos").BeginArray().Int(m.piece->Pos().x).Int(m.piece->Pos().y).EndArray();
    json.Field("look", EffectLooks::LookName(m.look)).EndObject();
  }
  // Both arrays are always written, empty or not, so "blasts" can be read without a test once
  // "effectLooks" is there.
  json.EndArray().Key("blasts").BeginArray();
  for (const EffectLooks::Blast& b : looks->Blasts()) {
    json.BeginObject().Key("centre").BeginArray().Int(b.centre.x).Int(b.centre.y).EndArray();
    json.Field("side", b.side).EndObject();
  }
  json.EndArray().EndObject();
}

void FeedbackDump::WriteThreats(JsonWriter& json, const Scene& scene) {
  const ThreatView* view = scene.FindFirst<ThreatView>(true);
  if (!view) return;
  json.Key("threatView").BeginObject().Field("on", view->On()).Key("cells").BeginArray();
  // The cells are written as the view holds them, without regard to the "on" flag before them.
  for (const Int2& c : view->Cells()) json.BeginArray().Int(c.x).Int(c.y).EndArray();
  json.EndArray().EndObject();
}

void FeedbackDump::WriteCountdowns(JsonWriter& json, const Scene& scene) {
  const CountdownPlacement* placement = scene.FindFirst<CountdownPlacement>(true);
  const Map* map = scene.FindFirst<Map>(true);
  // Both are needed: the map supplies the pieces, and the placement says where each one's
  // countdown stands.
  if (!placement || !map) return;
  json.Key("countdowns").BeginArray();
  for (const auto& ref : map->ChessPieces()) {
    const ChessPiece* cp = ref.Get();
    // A reference that no longer leads to a piece is skipped, and so is a piece with no countdown
    // text. The array can therefore be shorter than the map's list, and its entries are matched to
    // pieces by "pos", not by index.
    if (!cp || cp->CountdownText().empty()) continue;
    const CountdownPlacement::Place place = placement->PlaceOf(*cp);
    json.BeginObject().Key("pos").BeginArray().Int(cp->Pos().x).Int(cp->Pos().y).EndArray();
    json.Field("text", cp->CountdownText()).Field("onScreen", place.onScreen);
    json.Field("raised", place.raised).EndObject();
  }
  json.EndArray();
}

void FeedbackDump::WriteLayout(JsonWriter& json, const Scene& scene) {
  const HudLayout* layout = scene.FindFirst<HudLayout>(true);
  if (!layout) return;
  // A plain field rather than a group, since there is only the one word to tell.
  json.Field("layout", layout->Landscape() ? "landscape" : "portrait");
}

void FeedbackDump::WriteLastBoard(JsonWriter& json, const Scene& scene) {
  const LastBoard* board = scene.FindFirst<LastBoard>(true);
  if (!board) return;
  json.Key("lastBoard").BeginObject().Field("kept", board->Kept());
  // Pictures and capturer are read only from a kept board; otherwise the group is just "kept":
  // false.
  if (board->Kept()) {
    json.Key("pictures").BeginArray();
    for (const LastBoard::Still& p : board->Pictures()) {
      json.BeginObject().Field("sprite", p.sprite);
      json.Key("world").BeginArray().Float(p.world.x).Float(p.world.y).EndArray().EndObject();
    }
    // The capturer has an object of its own beside the pictures. Its still gives the sprite and
    // the place, while the piece's type comes from CapturerType.
    const LastBoard::Still& c = board->Capturer();
    json.EndArray().Key("capturer").BeginObject();
    json.Field("type", sprites::PieceKindName(board->CapturerType())).Field("sprite", c.sprite);
    json.Key("world").BeginArray().Float(c.world.x).Float(c.world.y).EndArray().EndObject();
  }
  json.EndObject();
}

void FeedbackDump::WriteSummary(JsonWriter& json, const Scene& scene) {
  const RunSummary* summary = scene.FindFirst<RunSummary>(true);
  if (!summary) return;
  json.Key("runSummary").BeginObject().Field("shown", summary->Shown());
  // The figures are written only while the summary is shown.
  if (summary->Shown()) {
    const RunSummary::Numbers& n = summary->Summary();
    json.Field("score", n.score).Field("best", n.best).Field("checkpoint", n.checkpoint);
    json.Field("newBest", n.newBest).Field("secondsLeft", summary->SecondsLeft());
    // A negative code stands for no piece type, so it is tested before the cast and "takenBy" is
    // left out; code 0 is a type like the others and is written.
    if (summary->TakenBy().code >= 0)
      json.Field("takenBy", sprites::PieceKindName(PieceType(summary->TakenBy().code)));
  }
  json.EndObject();
}

}  // namespace eg
