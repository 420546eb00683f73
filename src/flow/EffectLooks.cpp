// What the running item effects have done, shown on the pieces they changed.
#include "flow/EffectLooks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/ChessPiece.h"
#include "board/EffectRun.h"
#include "board/ItemEffects.h"
#include "board/Map.h"
#include "engine/Engine.h"
#include "engine/WorldSprite.h"

namespace eg {

namespace {
// Depth grows away from the viewer, so the rim adds this to the piece's z and the tint subtracts
// kOver.
constexpr float kBehind = 0.04f;  // farther than the piece: under it
constexpr float kOver = 0.004f;   // just nearer: over it, under its countdown
constexpr float kBlastDepth = -2.6f;  // over the pieces at rest, under a moving one
constexpr float kGlowPulseHz = 1.2f;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

bool IsModifier(const EffectRun& run) { return run.kind != EffectRun::Kind::Bomb; }
EffectLooks::Look LookOf(const EffectRun& run) {
  return run.warm ? EffectLooks::Look::Hastened : EffectLooks::Look::Slowed;
}
}  // namespace

const char* EffectLooks::LookName(Look look) {
  return look == Look::Hastened ? "hastened" : "slowed";
}

void EffectLooks::OnStart() { map_ = GetScene().FindFirst<Map>(true); }

// Gather must come first: both drawing steps only read the lists it has just rebuilt.
void EffectLooks::OnFrame() {
  Gather();
  DrawPieces();
  DrawBlasts();
}

// A piece counts once, whichever of its effects found it first.
void EffectLooks::Gather() {
  // These three start empty each frame, while lasting_ is kept, since a lasting change outlives
  // its run.
  found_.clear();
  blasts_.clear();
  marked_.clear();
  if (!map_) return;
  const auto note = [this](const ChessPiece* cp, Look look) {
    // The first look noted for a piece stands; later ones are dropped.
    if (!cp || cp->IsDead()) return;
    for (const auto& f : found_)
      if (f.first == cp) return;
    found_.emplace_back(cp, look);
  };
  for (const EffectRun* run : map_->RunningEffects()) {
    if (!IsModifier(*run)) {
      // A bomb marks no pieces, only its square. The share of sweeps done is capped at 1.
      const float done = float(run->sweeps) / float(ItemEffects::kSweeps);
      blasts_.push_back({run->square.centre, run->square.Side(), std::min(done, 1.0f)});
      continue;
    }
    for (const Ref<ChessPiece>& ref : run->changed) {
      note(ref.Get(), LookOf(*run));
      if (run->kind != EffectRun::Kind::LastingModifier || !ref) continue;
      // The run is met again every frame while it lasts, so a piece already remembered is not
      // added twice.
      if (std::none_of(lasting_.begin(), lasting_.end(),
                       [&](const auto& l) { return l.first.Raw() == ref.Raw(); }))
        lasting_.emplace_back(ref, LookOf(*run));
    }
  }
  // Goes before the loop below, so pieces that are gone or dead leave the list for good instead of
  // piling up.
  std::erase_if(lasting_, [](const auto& l) { return !l.first || l.first->IsDead(); });
  // Noted after the running effects, so a running freeze shows over an older lasting warmth.
  for (const auto& [ref, look] : lasting_) note(ref.Get(), look);
  // Puts the marks in the board's order and drops a piece the board no longer lists.
  for (const Ref<ChessPiece>& ref : map_->ChessPieces())
    for (const auto& [cp, look] : found_)
      if (cp == ref.Raw()) marked_.push_back({cp, look});
}

void EffectLooks::DrawPieces() {
  const float now = float(GetEngine().time.realClock);
  // Swings between 0 and 1, so the glow's alpha below runs from 0.65 to 1.0, while frost stays at
  // 0.95.
  const float pulse = 0.5f + 0.5f * std::sin(now * kGlowPulseHz * kTwoPi);
  for (size_t i = 0; i < marked_.size(); ++i) {
    const ChessPiece& cp = *marked_[i].piece;
    const bool slowed = marked_[i].look == Look::Slowed;
    Slot& slot = PieceSlot(i);
    const Vec3 at = cp.Object().Position();
    const Vec3 scale = cp.Object().LocalScale();
    // A piece without a renderer still gets its rim or glow, at width 1, with no picture over it.
    const WorldSprite* looks = cp.SpRenderer();
    const float width = looks ? looks->width : 1;

    slot.behind->sprite = slowed ? "marker:frost" : "marker:glow";
    slot.behind->width = slot.behind->height = width * (slowed ? kRimSize : kGlowSize);
    slot.behind->color = {1, 1, 1, slowed ? 0.95f : 0.65f + 0.35f * pulse};
    slot.behind->Object().SetPosition({at.x, at.y, at.z + kBehind});
    slot.behind->Object().SetLocalScale(scale);
    slot.behind->Object().SetActive(true);

    // Copied anew each frame, so the tint keeps to the piece's present picture, size and scale.
    slot.over->sprite = looks ? looks->sprite : std::string();
    slot.over->width = width;
    slot.over->height = looks ? looks->height : 1;
    slot.over->color = slowed ? kFrostTint : Rgba{1, 1, 1, 1};
    slot.over->light = slowed ? kFrostLight : kWarmLight;
    slot.over->Object().SetPosition({at.x, at.y, at.z - kOver});
    slot.over->Object().SetLocalScale(scale);
    slot.over->Object().SetActive(true);
  }
  // Sprites left over are hidden and kept for reuse: with five slots and three marked pieces,
  // slots 3 and 4 go dark.
  for (size_t i = marked_.size(); i < slots_.size(); ++i) {
    slots_[i].behind->Object().SetActive(false);
    slots_[i].over->Object().SetActive(false);
  }
}

// The blast flares at once, flickers with every sweep and dies down toward
// the last.
void EffectLooks::DrawBlasts() {
  for (size_t i = 0; i < blasts_.size(); ++i) {
    const Blast& b = blasts_[i];
    WorldSprite& sprite = BlastSprite(i);
    // The map is there whenever this runs, as Gather lists no blast without one.
    const Int3 world = map_->GridToPos(b.centre);
    const float flicker = int32_t(b.progress * float(ItemEffects::kSweeps)) % 2 ? 0.85f : 1.0f;
    sprite.width = sprite.height = float(b.side);
    // Before the flicker, alpha falls from 0.95 at the start to 0.40 at the last sweep.
    sprite.color = {1, 1, 1, flicker * (0.95f - 0.55f * b.progress)};
    sprite.Object().SetPosition({float(world.x), float(world.y), kBlastDepth});
    // Grows from 0.88 to full size over the first quarter: at progress 0.125 the scale is 0.94,
    // from 0.25 on it is 1.
    sprite.Object().SetLocalScale(Vec3::One() * (0.88f + 0.12f * std::min(1.0f, b.progress * 4)));
    sprite.Object().SetActive(true);
  }
  for (size_t i = blasts_.size(); i < blastSprites_.size(); ++i)
    blastSprites_[i]->Object().SetActive(false);
}

// Makes sprites only when more pieces are marked than ever before. The reference holds until the
// next growth of slots_, so use it before asking for another slot.
EffectLooks::Slot& EffectLooks::PieceSlot(size_t i) {
  while (slots_.size() <= i) slots_.push_back({&NewSprite("EffectLookBehind"), &NewSprite("EffectLookOver")});
  return slots_[i];
}

WorldSprite& EffectLooks::BlastSprite(size_t i) {
  while (blastSprites_.size() <= i) {
    WorldSprite& s = NewSprite("BombBlast");
    // Set once, as a blast's picture never changes; size, colour and place are set on each draw.
    s.sprite = "marker:blast";
    blastSprites_.push_back(&s);
  }
  return *blastSprites_[i];
}

WorldSprite& EffectLooks::NewSprite(const char* name) {
  SceneObject& o = GetScene().CreateObject(name, &Object());
  return o.AddBehaviour<WorldSprite>();
}

}  // namespace eg
