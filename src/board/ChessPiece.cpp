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

void ChessPiece::Initialize(Team team, PieceType type) {
  team_ = team;
  type_ = type;
  if (HasCost(type_)) cost_ = kCostTable[int32_t(type_)];
}

bool ChessPiece::BoardAllows(Int2 cell) { return onMove_ && onMove_(*this, cell); }

void ChessPiece::Move(Int2 cell, Int3 worldCell) {
  if (!BoardAllows(cell)) return;
  StartMove(cell, worldCell);
}

void ChessPiece::StartMove(Int2 cell, Int3 worldCell) {
  Engine& engine = GetEngine();
  SceneObject& self = Object();

  const std::vector<SoundClip>& clips = content_.moveClips;
  if (!clips.empty()) {
    const int32_t pick = engine.random.Between(0, int32_t(clips.size()) - 1);
    engine.audio.PlayAt(clips[size_t(pick)], self.Position(), kMoveVolume);
  }
  DestroyLine();  // only a stale line can be left here
  DrawLine(worldCell);

  SetPos(cell);
  isMoving_ = true;

  const Vec3 lifted = Lifted(self.Position());
  self.SetPosition(lifted);

  const Vec3 target(worldCell);
  const float duration = Travel(lifted, target, moveTime_);
  // The tween's callbacks run only while its target, this piece's own
  // object, exists, so the piece is there too: a plain pointer will do, and
  // keeps the callbacks free of allocations.
  ChessPiece* me = this;
  engine.tweens.Move(self, target, duration)
      .SetEase(Ease::OutSine)
      .OnUpdate([me] {
        if (Line* l = me->line_.Get()) l->Move(me->Object().Position());
      })
      .OnComplete([me] { me->CheckCollisions(); });
  const Vec3 start = self.LocalScale();
  engine.tweens.Scale(self, start * kPulseScale, duration / 2)
      .SetEase(Ease::InOutSine)
      .SetLoops(2, LoopType::Yoyo);

  if (team_ == Team::Player && unbreakableRoutine_ != 0) {
    StopRoutine(unbreakableRoutine_);
    unbreakableRoutine_ = 0;
  }
}

void ChessPiece::CheckCollisions() {
  oldPos_ = pos_;
  DestroyLine();
  isMoving_ = false;
  StartRoutine(Wait());
  if (team_ == Team::Player) unbreakableRoutine_ = StartRoutine(UnbreakableTimer());
  OnEndMove.Invoke(pos_, *this);
}

Routine ChessPiece::Wait() {
  Engine& engine = GetEngine();
  isWaiting_ = true;
  float r = waitTime_;
  WorldText* text = content_.text;
  if (text) {
    SceneObject& label = text->Object();
    label.SetActive(true);
    engine.tweens.PunchScale(label, {0.15f, 0.15f, 0.15f}, waitTime_, 10, 1);
    text->color = kCountdownStart;
    engine.tweens.Color(label, *text, Rgba::White(), waitTime_);
  }
  for (bool first = true; r > 0; first = false) {
    if (text) text->text = first ? FirstCountdownText(engine.culture) : engine.culture.FormatFixed(r, 2) + "s";
    r = r - 0.1f;  // 32-bit, as the countdown has always counted
    co_await WaitRealSeconds{0.1};
  }
  isWaiting_ = false;
  if (text) text->Object().SetActive(false);
  if (isQueuedMove_ && line_) {
    DestroyLine();
    Move(queuedNormalizedPos_, queuedNormalPos_);
  }
}

Routine ChessPiece::UnbreakableTimer() {
  unbreakable_ = true;
  co_await WaitRealSeconds{unbreakableTime_};
  unbreakable_ = false;
  unbreakableRoutine_ = 0;
}

float ChessPiece::TravelTime(Int3 worldCell) const {
  return Travel(Lifted(Object().Position()), Vec3(worldCell), moveTime_);
}

void ChessPiece::QueueMove(Int2 cell, Int3 worldCell) {
  if (!BoardAllows(cell)) {
    isQueuedMove_ = false;
    DestroyLine();  // no line may stay without a move behind it
    return;
  }
  DestroyLine();
  isQueuedMove_ = true;
  DrawLine(worldCell);
  queuedNormalizedPos_ = cell;
  queuedNormalPos_ = worldCell;
}

void ChessPiece::Die(bool killedInFight) {
  if (dead_) {  // a second death in the same arrival only sounds again
    PlayDestroyClip();
    return;
  }
  dead_ = true;
  if (Line* l = line_.Get()) GetScene().Destroy(l->Object());  // no move will want it again
  line_.Reset();
  if (killedInFight) OnKilledInFight.Invoke(*this);
  PlayDestroyClip();
  StopRoutines();
  SceneObject& self = Object();
  self.SetActive(false);
  TweenManager& tweens = GetEngine().tweens;
  tweens.Pause(self);
  if (WorldText* text = content_.text) tweens.Pause(text->Object());
  tweens.Kill(self, false);
  if (WorldText* text = content_.text) tweens.Kill(text->Object(), false);
  GetScene().Destroy(self);
}

void ChessPiece::ShowWait() { StartRoutine(Wait()); }

const std::string& ChessPiece::FirstCountdownText(const NumberCulture& culture) {
  if (firstCountdown_.empty() || firstCountdownFrom_ != waitTime_ ||
      firstCountdownSeparator_ != culture.DecimalSeparator()) {
    firstCountdown_ = culture.FormatFixed(waitTime_, 2) + "s";
    firstCountdownFrom_ = waitTime_;
    firstCountdownSeparator_ = culture.DecimalSeparator();
  }
  return firstCountdown_;
}

const std::string& ChessPiece::CountdownText() const {
  static const std::string kNone;
  const WorldText* text = content_.text;
  if (!text || !text->Object().ActiveFlag()) return kNone;
  return text->text;
}

void ChessPiece::DestroyLine() {
  Line* l = line_.Get();
  line_.Reset();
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
  if (!content_.lineTemplate) return;
  Line* l = spareLine_.Get();
  spareLine_.Reset();
  if (l && !l->Object().IsDestroyed()) {
    GetScene().BringToFront(l->Object());
    l->Object().SetActive(true);
  } else {
    l = &content_.lineTemplate.Clone(GetScene());
  }
  l->Draw(Object().Position(), worldCell, team_);
  line_ = l;
}

// The hidden line has no piece to come back for.
void ChessPiece::OnDestroyed() {
  if (Line* l = spareLine_.Get()) GetScene().Destroy(l->Object());
  spareLine_.Reset();
}

void ChessPiece::PlayDestroyClip() {
  GetEngine().audio.PlayAt(content_.destroyClip, Object().Position(), 1);
}

}  // namespace eg
