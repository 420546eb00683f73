#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Colored.h"
#include "engine/SceneObject.h"

namespace eg {

namespace {

// Float deltas summed over many frames fall a hair short of the duration;
// this much is close enough to count as there.
constexpr double kTimeSlack = 1e-6;

double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double Curve(Ease ease, double t) {
  constexpr double pi = std::numbers::pi;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
  }
  return t;
}

// Written this way, t = 0 gives exactly a and t = 1 exactly b.
float Lerp(float a, float b, float t) { return a * (1 - t) + b * t; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
Rgba Lerp(Rgba a, Rgba b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// The punch offset as a share of the punch: vibrato swings that die away
// linearly, the ones past the start cut down by elasticity.
float PunchWave(float t, int vibrato, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  double wave = std::sin(2 * std::numbers::pi * vibrato * double(t));
  if (wave < 0) wave *= elasticity;
  return float(wave * (1 - double(t)));
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are pinned so that tweens land exactly on their values.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return float(Curve(ease, t));
}

bool TweenState::Backward() const { return loopType == LoopType::Yoyo && loopsDone % 2 == 1; }

float TweenState::Progress() const {
  float t = float(std::clamp(elapsed / double(duration), 0.0, 1.0));
  return Evaluate(ease, Backward() ? 1 - t : t);
}

// A Yoyo with an even number of loops ends where it started.
float TweenState::EndProgress() const {
  return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.f : 1.f;
}

void TweenState::Drive(float p) {
  if (kind == Kind::Apply) {
    if (apply) apply(p);
    return;
  }
  if (kind == Kind::Color) {
    if (!coloredAlive || *coloredAlive) colored->SetColor(Lerp(fromColor, toColor, p));
    return;
  }
  SceneObject* o = target.Get();
  if (!o) return;
  switch (kind) {
    case Kind::Move: o->SetPosition(Lerp(from, to, p)); break;
    case Kind::MoveY: {
      Vec3 pos = o->Position();  // x and z may be moved by others meanwhile
      pos.y = Lerp(from.y, to.y, p);
      o->SetPosition(pos);
      break;
    }
    case Kind::Scale: o->SetLocalScale(Lerp(from, to, p)); break;
    case Kind::PunchScale: o->SetLocalScale(from + to * PunchWave(p, vibrato, elasticity)); break;
    default: break;
  }
}

void TweenState::Show(float progress) {
  Drive(progress);
  if (!target) return;  // the update took its own target down
  if (onUpdate) {
    auto callback = onUpdate;  // a copy: the callback may replace itself
    callback();
  }
}

void TweenState::Complete() {
  finished = true;  // first, so that callbacks cannot complete it twice
  Show(EndProgress());
  if (!target || !onComplete) return;
  auto callback = std::move(onComplete);
  onComplete = nullptr;
  callback();
}

void TweenState::Finish(bool complete) {
  if (finished) return;
  if (complete && loops > 0 && target) {
    Complete();
  } else {
    finished = true;
  }
}

void TweenState::Advance(float delta) {
  if (finished) return;
  if (duration <= 0) {
    Complete();
    return;
  }
  if (!(delta > 0)) return;  // nothing moves, so nothing to report
  elapsed += delta;
  double crossed = std::floor((elapsed + kTimeSlack) / duration);
  if (crossed >= 1) {
    if (loops > 0 && crossed >= loops - loopsDone) {
      loopsDone = loops;
      elapsed = duration;
      Complete();
      return;
    }
    // The remainder of a loop boundary carries into the next loop.
    elapsed = std::max(0.0, elapsed - crossed * duration);
    if (loops > 0) {
      loopsDone += int(crossed);
    } else {
      loopsDone = int(std::fmod(loopsDone + crossed, 2.0));
    }
  }
  Show(Progress());
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenState* s = Get()) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (TweenState* s = Get()) {
    s->loops = count < 0 ? -1 : std::max(count, 1);
    s->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (TweenState* s = Get()) s->onUpdate = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (TweenState* s = Get()) s->onComplete = std::move(callback);
  return *this;
}

bool TweenHandle::IsActive() const {
  const TweenState* s = Get();
  return s && s->Live();
}

void TweenHandle::Kill(bool complete) {
  if (auto s = state_.lock(); s && s->generation == generation_) s->Finish(complete);
}

}  // namespace eg
