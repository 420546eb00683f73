// Where a dragged item icon would act, and on what.
#include "flow/ItemAim.h"

#include "board/ChessPiece.h"
#include "board/EffectReach.h"
#include "board/EffectRun.h"
#include "board/ItemEffects.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "items/ItemEffectTable.h"
#include "items/ItemHolder.h"
#include "items/MiniShop.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/UISystem.h"
#include "engine/WorldSprite.h"

namespace eg {

namespace {
constexpr float kFillDepth = -0.6f;   // over the tiles and the threat tint, under items
constexpr float kEdgeDepth = -2.7f;   // over the pieces at rest
// Lower depths lie nearer the viewer here, so a ring at -2.65 is drawn over the fill but just
// under the outline at -2.7.
constexpr float kRingDepth = -2.65f;

// The run a drop would start, as the item's table row has it.
EffectRun RunOf(const ItemEffect& effect, Int2 centre) {
  EffectRun run;
  using Op = ItemEffect::Operation;
  run.kind = effect.operation == Op::Bomb              ? EffectRun::Kind::Bomb
             : effect.operation == Op::LastingModifier ? EffectRun::Kind::LastingModifier
                                                       : EffectRun::Kind::Modifier;
  run.square = {centre, effect.effectLimit};
  run.team = Team::Player;
  // Color tests the same threshold, so the tint and the pieces marked agree on what counts as
  // warm.
  run.warm = effect.modifier < ItemEffects::kWarmBelow;  // as the board reads a modifier
  run.isGearModifier = effect.isGearModifier;
  run.bonusValue = effect.bonusValue;
  return run;
}
}  // namespace

void ItemAim::OnStart() {
  map_ = GetScene().FindFirst<Map>(true);
  bar_ = GetScene().FindFirst<MiniShop>(true);
}

// The aim is rebuilt from nothing each frame, so no mark outlives a moved pointer or an ended
// drag. Find may return early with shown still false, and that hides the marker as well.
void ItemAim::OnFrame() {
  aim_ = Aim{};
  if (const ItemHolder* icon = Dragged()) Find(*icon);
  if (aim_.shown)
    Draw();
  else
    Hide();
}

// Null also when the scene lacks the bar or the map; Find and Draw rely on this and use map_
// unchecked.
const ItemHolder* ItemAim::Dragged() const {
  if (!bar_ || !map_) return nullptr;
  for (const ItemHolder* icon : bar_->Icons())
    if (icon->IsDragged()) return icon;
  return nullptr;
}

// The drop's own reading of the pointer: over the bar the icon goes back,
// elsewhere its item acts on the cell under it.
void ItemAim::Find(const ItemHolder& icon) {
  const LayoutRect* rect = icon.Object().FindBehaviour<LayoutRect>();
  const Camera* camera = GetScene().MainCamera();
  if (!rect || !camera) return;
  const Vec2 screen = rect->ScreenPosition();
  for (const UIHit& hit : UISystem::HitTestAll(GetScene(), screen))
    if (hit.tag == MiniShop::kTag) return;
  const Vec3 w = camera->ScreenToWorld({screen.x, screen.y, 0});
  // Cells are centred on whole world coordinates, so rounding picks the cell under the pointer.
  // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const Int2 cell = map_->PosToGrid({RoundHalfEven(w.x), RoundHalfEven(w.y), 0});
  aim_.shown = true;
  aim_.kind = icon.Item();
  aim_.centre = cell;
  if (IsPieceKind(aim_.kind)) {
    const Tile* tile = map_->TileAt(cell.x, cell.y);
    // The same conditions as ItemUse::PlacePiece, so green means that the drop would be accepted.
    // The tile is tested first because it is null off the board.
    aim_.fits = tile && tile->IsWalkable() && map_->IsPosEmpty(cell.x, cell.y);
    return;
  }
  const std::optional<ItemEffect> effect = EffectOf(aim_.kind);
  // A kind with no effect row keeps the default single cell, without rings, in the place colour.
  if (!effect) return;
  const EffectRun run = RunOf(*effect, cell);
  aim_.side = run.square.Side();
  // Positions are copied rather than pieces kept, so drawing does not depend on a piece staying
  // alive.
  for (const auto& ref : map_->ChessPieces())
    if (const ChessPiece* cp = ref.Get(); cp && EffectReach::Changes(run, *cp))
      aim_.marked.push_back(cp->Pos());
}

Rgba ItemAim::Color() const {
  if (IsPieceKind(aim_.kind)) return aim_.fits ? kPlaceColor : kRefusedColor;
  const std::optional<ItemEffect> effect = EffectOf(aim_.kind);
  if (!effect) return kPlaceColor;
  if (effect->operation == ItemEffect::Operation::Bomb) return kBombColor;
  return effect->modifier < ItemEffects::kWarmBelow ? kWarmColor : kFreezeColor;
}

void ItemAim::Draw() {
  const Rgba color = Color();
  const Int3 world = map_->GridToPos(aim_.centre);
  const float cx = float(world.x), cy = float(world.y), side = float(aim_.side);
  // With side 3 around x = 5 the square spans 3.5 to 6.5, and the left edge, 0.08 wide, is centred
  // at 3.54.
  const float half = side / 2;
  WorldSprite& fill = Sprite(square_, 0, "ItemAimFill", "marker:fill");
  fill.width = fill.height = side;
  fill.color = {color.r, color.g, color.b, kFillAlpha};
  fill.Object().SetPosition({cx, cy, kFillDepth});
  // Left, right, bottom, top; the edges lie just inside the square.
  const Vec3 edges[4] = {{cx - half + kEdge / 2, cy, kEdgeDepth}, {cx + half - kEdge / 2, cy, kEdgeDepth},
                         {cx, cy - half + kEdge / 2, kEdgeDepth}, {cx, cy + half - kEdge / 2, kEdgeDepth}};
  for (size_t i = 0; i < 4; ++i) {
    // Slot 0 of the pool is the fill, so the edges take slots 1 to 4.
    WorldSprite& edge = Sprite(square_, i + 1, "ItemAimEdge", "marker:fill");
    edge.width = i < 2 ? kEdge : side;
    edge.height = i < 2 ? side : kEdge;
    edge.color = color;
    edge.Object().SetPosition(edges[i]);
  }
  // Shown only once all five are sized and placed, since Sprite creates them inactive.
  for (WorldSprite* s : square_) s->Object().SetActive(true);
  for (size_t i = 0; i < aim_.marked.size(); ++i) {
    WorldSprite& ring = Sprite(rings_, i, "ItemAimRing", "marker:target");
    const Int3 at = map_->GridToPos(aim_.marked[i]);
    ring.color = color;
    ring.width = ring.height = 1.05f;
    ring.Object().SetPosition({float(at.x), float(at.y), kRingDepth});
    ring.Object().SetActive(true);
  }
  // Rings left from a frame with more marks are hidden for reuse: after five marks, a frame with
  // two turns off slots 2 to 4.
  for (size_t i = aim_.marked.size(); i < rings_.size(); ++i) rings_[i]->Object().SetActive(false);
}

void ItemAim::Hide() {
  for (WorldSprite* s : square_) s->Object().SetActive(false);
  for (WorldSprite* s : rings_) s->Object().SetActive(false);
}

WorldSprite& ItemAim::Sprite(std::vector<WorldSprite*>& pool, size_t i, const char* name,
                             const char* sprite) {
  // The name and the sprite apply only when a slot is first made, so each slot must always be
  // asked for with the same picture. The pool holds pointers, so references returned earlier stay
  // good as it grows.
  while (pool.size() <= i) {
    SceneObject& o = GetScene().CreateObject(name, &Object());
    auto& s = o.AddBehaviour<WorldSprite>();
    s.sprite = sprite;
    o.SetActive(false);
    pool.push_back(&s);
  }
  return *pool[i];
}

}  // namespace eg
