// The board's item effects: the animation on a square, the sweeps of
// modifiers and bombs, and the undo of a temporary modifier.
#include "board/ItemEffects.h"

#include <algorithm>

#include "board/BoardContent.h"
#include "board/BoardLists.h"
#include "board/ChessPiece.h"
#include "board/EffectReach.h"
#include "board/GridCells.h"
#include "engine/Engine.h"
#include "engine/WorldSprite.h"

namespace eg {

namespace {

constexpr size_t kFreezeSprite = 0;
constexpr size_t kWarmSprite = 1;
constexpr int32_t kFirstExplosion = 2;

// A lasting change, limited in its own direction only: a slowing stops at
// 5 s and a hastening at 0.1 s, and a time already past the limit it moves
// toward stays as it is (a move time of 8 is not cut to 5 by a freeze).
float Moved(float v, float by) {
  const float r = v + by;
  if (by > 0 && r > ItemEffects::kHighest) return std::max(v, ItemEffects::kHighest);
  if (by < 0 && r < ItemEffects::kLowest) return std::min(v, ItemEffects::kLowest);
  return r;
}

// An undo gives its change back; it stops at the limits only for a time
// that is within them, so it never leaves a piece faster or slower than
// the change found it.
float Undone(float v, float back) {
  const float r = v + back;
  if (v < ItemEffects::kLowest || v > ItemEffects::kHighest) return r;
  return std::clamp(r, ItemEffects::kLowest, ItemEffects::kHighest);
}

// Gears change the wait, boots the move.
float Field(const ChessPiece& cp, bool gears) { return gears ? cp.WaitTime() : cp.MoveTime(); }
void SetField(ChessPiece& cp, bool gears, float v) {
  if (gears)
    cp.SetWaitTime(v);
  else
    cp.SetMoveTime(v);
}
float BaseField(const ChessPiece& cp, bool gears) {
  return gears ? cp.BasicWaitTime() : cp.BasicMoveTime();
}
void SetBaseField(ChessPiece& cp, bool gears, float v) {
  if (gears)
    cp.SetBasicWaitTime(v);
  else
    cp.SetBasicMoveTime(v);
}

bool Listed(const EffectRun& run, const ChessPiece& cp) {
  return std::any_of(run.changed.begin(), run.changed.end(),
                     [&](const Ref<ChessPiece>& r) { return r.Raw() == &cp; });
}

EffectRun ModifierRun(EffectRun::Kind kind, EffectSquare square, float bonusValue, float modifier,
                      Team team, bool isGearModifier, int32_t yDisplacement) {
  EffectRun run;
  run.kind = kind;
  run.square = square;
  run.team = team;
  run.warm = modifier < ItemEffects::kWarmBelow;  // the size of the change is bonusValue alone
  run.isGearModifier = isGearModifier;
  run.bonusValue = bonusValue;
  run.scrolledAt = yDisplacement;
  return run;
}

}  // namespace

Routine ItemEffects::UseModifier(EffectSquare square, float bonusValue, float modifier,
                                 double seconds, Team team, bool isGearModifier,
                                 int32_t yDisplacement) {
  return TemporaryModifier(Begin(ModifierRun(EffectRun::Kind::Modifier, square, bonusValue,
                                             modifier, team, isGearModifier, yDisplacement)),
                           seconds, yDisplacement);
}

Routine ItemEffects::UseGoldModifier(EffectSquare square, float bonusValue, float modifier,
                                     Team team, bool isGearModifier, int32_t yDisplacement) {
  return LastingModifier(Begin(ModifierRun(EffectRun::Kind::LastingModifier, square, bonusValue,
                                           modifier, team, isGearModifier, yDisplacement)),
                         yDisplacement);
}

Routine ItemEffects::UseBomb(EffectSquare square, Team team, int32_t yDisplacement) {
  EffectRun run;
  run.kind = EffectRun::Kind::Bomb;
  run.square = square;
  run.team = team;
  run.scrolledAt = yDisplacement;
  return Bomb(Begin(std::move(run)), yDisplacement);
}

std::shared_ptr<EffectRun> ItemEffects::Begin(EffectRun run) {
  std::erase_if(runs_, [](const std::weak_ptr<EffectRun>& w) { return w.expired(); });
  auto shared = std::make_shared<EffectRun>(std::move(run));
  runs_.push_back(shared);
  return shared;
}

std::vector<const EffectRun*> ItemEffects::Running() const {
  std::vector<const EffectRun*> out;
  for (const auto& w : runs_)
    if (auto run = w.lock()) out.push_back(run.get());
  return out;
}

// Every cell of the square gets a picture that bounces in over a second and
// then goes.
void ItemEffects::Animate(const EffectRun& run, int32_t yDisplacement) {
  SceneObject* container = content_.effectsContainer;
  if (!container) return;
  Scene& scene = container->GetScene();
  Engine& engine = scene.GetEngine();
  run.square.ForEachCell([&](Int2 c) {
    size_t sprite = run.warm ? kWarmSprite : kFreezeSprite;
    if (run.kind == EffectRun::Kind::Bomb)
      sprite = size_t(engine.random.Between(kFirstExplosion, kFirstExplosion + 1));
    SceneObject& o = scene.CreateObject("Effect", container);
    const Int3 world = GridToPos(c, yDisplacement);
    o.SetPosition({float(world.x), float(world.y), kEffectDepth});
    o.SetLocalScale(Vec3::One() * kStartScale);
    auto& picture = o.AddBehaviour<WorldSprite>();
    if (sprite < content_.effectsSprites.size()) picture.sprite = content_.effectsSprites[sprite];
    Ref<SceneObject> self(o);
    engine.tweens.Scale(o, Vec3::One(), kGrowSeconds)
        .SetEase(Ease::InBounce)
        .OnComplete([self] {
          if (self) self->GetScene().Destroy(*self);
        });
  });
}

Routine ItemEffects::TemporaryModifier(std::shared_ptr<EffectRun> run, double seconds,
                                       int32_t yDisplacement) {
  Animate(*run, yDisplacement);
  for (int32_t n = 0; n < kSweeps; ++n) {
    SweepModifier(*run);
    co_await WaitRealSeconds{kSweepGap};
  }
  co_await WaitRealSeconds{seconds};
  Undo(*run);
}

Routine ItemEffects::LastingModifier(std::shared_ptr<EffectRun> run, int32_t yDisplacement) {
  Animate(*run, yDisplacement);
  for (int32_t n = 0; n < kSweeps; ++n) {
    SweepModifier(*run);
    co_await WaitRealSeconds{kSweepGap};
  }
}

Routine ItemEffects::Bomb(std::shared_ptr<EffectRun> run, int32_t yDisplacement) {
  Animate(*run, yDisplacement);
  for (int32_t n = 0; n < kSweeps; ++n) {
    co_await WaitRealSeconds{kSweepGap};
    SweepBomb(*run);
  }
}

// The square stays on the world cells it was dropped on: a scroll since
// the last sweep lowers it in the board's window by the rows scrolled.
void ItemEffects::Follow(EffectRun& run) const {
  run.square.centre.y -= yDisplacement_ - run.scrolledAt;
  run.scrolledAt = yDisplacement_;
}

// A piece counts once per use, and only while it stands still on the square.
void ItemEffects::SweepModifier(EffectRun& run) {
  Follow(run);
  const std::vector<Ref<ChessPiece>> pieces = lists_.ChessPieces();
  for (const auto& ref : pieces) {
    ChessPiece* cp = ref.Get();
    if (!cp || cp->IsDead() || cp->IsMoving() || !run.square.Holds(cp->Pos()) || Listed(run, *cp))
      continue;
    ChangePiece(run, *cp);
  }
  ++run.sweeps;
}

// Warm speeds up the own side, freeze slows down the other; a temporary
// change that would leave 0.1 … 5 is not made at all, a lasting one is
// made and then limited in its own direction.
void ItemEffects::ChangePiece(EffectRun& run, ChessPiece& cp) {
  if (!EffectReach::Changes(run, cp)) return;
  const float b = run.warm ? -run.bonusValue : run.bonusValue;
  const bool gears = run.isGearModifier;
  const float field = Field(cp, gears);
  if (run.kind == EffectRun::Kind::Modifier) {
    SetField(cp, gears, field + b);
  } else {
    SetBaseField(cp, gears, Moved(BaseField(cp, gears), b));
    SetField(cp, gears, Moved(field, b));
  }
  run.changed.emplace_back(&cp);
}

void ItemEffects::Undo(const EffectRun& run) {
  for (const auto& ref : run.changed) {
    ChessPiece* cp = ref.Get();
    if (!cp || cp->IsDead()) continue;
    const float b = cp->GetTeam() == run.team ? run.bonusValue : -run.bonusValue;
    SetField(*cp, run.isGearModifier, Undone(Field(*cp, run.isGearModifier), b));
  }
}

// Cell by cell, every resting piece of the other side there dies as in a
// fight, and pays its bounty.
void ItemEffects::SweepBomb(EffectRun& run) {
  Follow(run);
  run.square.ForEachCell([&](Int2 c) {
    const std::vector<Ref<ChessPiece>> pieces = lists_.ChessPieces();
    for (const auto& ref : pieces) {
      ChessPiece* cp = ref.Get();
      if (!cp || cp->IsDead() || cp->Pos() != c || cp->IsMoving() || cp->GetTeam() == run.team)
        continue;
      lists_.RemoveChessPiece(*cp, true);
      ++run.destroyed;
    }
  });
  ++run.sweeps;
}

void ItemEffects::DestroyAnimations() {
  SceneObject* container = content_.effectsContainer;
  if (!container) return;
  std::vector<SceneObject*> below;
  std::vector<SceneObject*> open(container->Children().begin(), container->Children().end());
  while (!open.empty()) {
    SceneObject* o = open.back();
    open.pop_back();
    below.push_back(o);
    open.insert(open.end(), o->Children().begin(), o->Children().end());
  }
  container->GetEngine().tweens.CompleteAll();
  for (SceneObject* o : below)
    if (!o->IsDestroyed()) container->GetScene().Destroy(*o);
}

}  // namespace eg
