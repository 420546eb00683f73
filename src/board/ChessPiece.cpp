// One piece: its timed move, its move line, its cooling countdown, its death.
#include "board/ChessPiece.h"

#include <cmath>

#include "board/Line.h"
#include "engine/Engine.h"
#include "engine/WorldSprite.h"
#include "engine/WorldText.h"

namespace eg {

namespace {
constexpr Rgba kCountdownStart{1, 0, 0, 1};
constexpr float kPulseScale = 0.85f;

// A moving piece is lifted one unit towards the viewer, above the pieces at rest.
Vec3 Lifted(Vec3 p) {
  p.z -= 1;
  return p;
}

float Travel(Vec3 lifted, Vec3 target, float moveTime) {
  return std::log(Vec3::Distance(lifted, target) + 1) * moveTime;
}
}  // namespace

void ChessPiece::Initialize(eg::Team team_, PieceType type_) {
  team = team_;
  type = type_;
  if (HasCost(type)) cost = kCostTable[int32_t(type)];
}

void ChessPiece::Move(Int2 cell, Int3 worldCell) {
  if (!OnMove || !OnMove(*this, cell)) return;
  StartMove(cell, worldCell);
}

void ChessPiece::StartMove(Int2 cell, Int3 worldCell) {
  Engine& engine = GetEngine();
  SceneObject& self = Object();

  if (!moveClips.empty()) {
    const int32_t pick = engine.random.Between(0, int32_t(moveClips.size()) - 1);
    engine.audio.PlayAt(moveClips[size_t(pick)], self.Position(), kMoveVolume);
  }
  DestroyLine();  // only a stale line can be left here
  DrawLine(worldCell);

  OldPos = Pos;
  Pos = cell;
  IsMoving = true;

  const Vec3 lifted = Lifted(self.Position());
  self.SetPosition(lifted);

  const Vec3 target(worldCell);
  const float duration = Travel(lifted, target, MoveTime);
  // The tween's callbacks run only while its target, this piece's own
  // object, exists, so the piece is there too: a plain pointer will do, and
  // keeps the callbacks free of allocations.
  ChessPiece* me = this;
  engine.tweens.Move(self, target, duration)
      .SetEase(Ease::OutSine)
      .OnUpdate([me] {
        if (Line* l = me->line.Get()) l->Move(me->Object().Position());
      })
      .OnComplete([me] { me->CheckCollisions(); });
  const Vec3 start = self.LocalScale();
  engine.tweens.Scale(self, start * kPulseScale, duration / 2)
      .SetEase(Ease::InOutSine)
      .SetLoops(2, LoopType::Yoyo);

  if (team == eg::Team::Player && unbreakableRoutine != 0) {
    StopRoutine(unbreakableRoutine);
    unbreakableRoutine = 0;
  }
}

void ChessPiece::CheckCollisions() {
  OldPos = Pos;
  DestroyLine();
  IsMoving = false;
  StartRoutine(Wait());
  if (team == eg::Team::Player) unbreakableRoutine = StartRoutine(UnbreakableTimer());
  OnEndMove.Invoke(Pos, *this);
}

Routine ChessPiece::Wait() {
  Engine& engine = GetEngine();
  IsWaiting = true;
  float r = WaitTime;
  if (text) {
    SceneObject& label = text->Object();
    label.SetActive(true);
    engine.tweens.PunchScale(label, {0.15f, 0.15f, 0.15f}, WaitTime, 10, 1);
    text->color = kCountdownStart;
    engine.tweens.Color(label, *text, Rgba::White(), WaitTime);
  }
  for (bool first = true; r > 0; first = false) {
    if (text) text->text = first ? FirstCountdownText(engine.culture) : engine.culture.FormatFixed(r, 2) + "s";
    r = r - 0.1f;  // 32-bit, as the countdown has always counted
    co_await WaitRealSeconds{0.1};
  }
  IsWaiting = false;
  if (text) text->Object().SetActive(false);
  if (isQueuedMove && line) {
    DestroyLine();
    Move(queuedNormalizedPos, queuedNormalPos);
  }
}

Routine ChessPiece::UnbreakableTimer() {
  Unbreakable = true;
  co_await WaitRealSeconds{unbreakableTime};
  Unbreakable = false;
  unbreakableRoutine = 0;
}

float ChessPiece::TravelTime(Int3 worldCell) const {
  return Travel(Lifted(Object().Position()), Vec3(worldCell), MoveTime);
}

void ChessPiece::QueueMove(Int2 cell, Int3 worldCell) {
  if (!OnMove || !OnMove(*this, cell)) {
    isQueuedMove = false;
    DestroyLine();  // no line may stay without a move behind it
    return;
  }
  DestroyLine();
  isQueuedMove = true;
  DrawLine(worldCell);
  queuedNormalizedPos = cell;
  queuedNormalPos = worldCell;
}

void ChessPiece::Die(bool killedInFight) {
  if (dead) {  // a second death in the same arrival only sounds again
    PlayDestroyClip();
    return;
  }
  dead = true;
  if (Line* l = line.Get()) GetScene().Destroy(l->Object());  // no move will want it again
  line.Reset();
  if (killedInFight) OnKilledInFight.Invoke(*this);
  PlayDestroyClip();
  StopRoutines();
  SceneObject& self = Object();
  self.SetActive(false);
  TweenManager& tweens = GetEngine().tweens;
  tweens.Pause(self);
  if (text) tweens.Pause(text->Object());
  tweens.Kill(self, false);
  if (text) tweens.Kill(text->Object(), false);
  GetScene().Destroy(self);
}

void ChessPiece::ShowWait() { StartRoutine(Wait()); }

const std::string& ChessPiece::FirstCountdownText(const NumberCulture& culture) {
  if (firstCountdown_.empty() || firstCountdownFrom_ != WaitTime ||
      firstCountdownSeparator_ != culture.DecimalSeparator()) {
    firstCountdown_ = culture.FormatFixed(WaitTime, 2) + "s";
    firstCountdownFrom_ = WaitTime;
    firstCountdownSeparator_ = culture.DecimalSeparator();
  }
  return firstCountdown_;
}

const std::string& ChessPiece::CountdownText() const {
  static const std::string kNone;
  if (!text || !text->Object().ActiveFlag()) return kNone;
  return text->text;
}

void ChessPiece::DestroyLine() {
  Line* l = line.Get();
  line.Reset();
  if (!l || l->Object().IsDestroyed()) return;
  if (spareLine_) {
    GetScene().Destroy(l->Object());
    return;
  }
  l->Object().SetActive(false);
  spareLine_ = l;
}

// The hidden line comes back drawn over, last in the drawing order as a new one.
void ChessPiece::DrawLine(Int3 worldCell) {
  if (!lineTemplate) return;
  Line* l = spareLine_.Get();
  spareLine_.Reset();
  if (l && !l->Object().IsDestroyed()) {
    GetScene().BringToFront(l->Object());
    l->Object().SetActive(true);
  } else {
    l = &lineTemplate.Clone(GetScene());
  }
  l->Draw(Object().Position(), worldCell, team);
  line = l;
}

// The hidden line has no piece to come back for.
void ChessPiece::OnDestroyed() {
  if (Line* l = spareLine_.Get()) GetScene().Destroy(l->Object());
  spareLine_.Reset();
}

void ChessPiece::PlayDestroyClip() {
  GetEngine().audio.PlayAt(destroyClip, Object().Position(), 1);
}

}  // namespace eg
