/*
 * Runs timed changes of scene objects from a shared list of tween states. Each starter goes
 * through Add, then fills in the values to move between, read from the object at the call rather
 * than at the first Step. Step advances the list, Kill and CompleteAll finish entries early, and
 * all three end in Prune. They walk a copy of the list, whose shared pointers keep a state alive
 * even when a callback removes it from tweens_.
 */
#include "platform/TweenManager.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Colored.h"
#include "platform/SceneObject.h"

namespace eg {

// The reference is to the shared state, not to a slot of the vector, so it stays valid when
// tweens_ grows.
TweenState& TweenManager::Add(SceneObject& target, float duration, TweenState::Kind kind) {
  auto s = std::make_shared<TweenState>();
  s->target = Ref<SceneObject>(target);
  s->duration = duration;
  s->kind = kind;
  tweens_.push_back(std::move(s));
  return *tweens_.back();
}

TweenHandle TweenManager::Move(SceneObject& target, Vec3 to, float duration) {
  TweenState& s = Add(target, duration, TweenState::Kind::Move);
  s.from = target.Position();
  s.to = to;
  return Handle();
}

TweenHandle TweenManager::MoveY(SceneObject& target, float to, float duration) {
  TweenState& s = Add(target, duration, TweenState::Kind::MoveY);
  // Only the y parts are filled for this kind; x and z of from and to keep their defaults.
  s.from.y = target.Position().y;
  s.to.y = to;
  return Handle();
}

TweenHandle TweenManager::Scale(SceneObject& target, Vec3 to, float duration) {
  TweenState& s = Add(target, duration, TweenState::Kind::Scale);
  s.from = target.LocalScale();
  s.to = to;
  return Handle();
}

TweenHandle TweenManager::PunchScale(SceneObject& target, Vec3 punch, float duration, int vibrato,
                                     float elasticity) {
  TweenState& s = Add(target, duration, TweenState::Kind::PunchScale);
  s.from = target.LocalScale();
  // Here to holds the size of the punch, not a scale to arrive at.
  s.to = punch;
  s.vibrato = std::max(vibrato, 1);
  s.elasticity = std::clamp(elasticity, 0.f, 1.f);
  return Handle();
}

TweenHandle TweenManager::Color(SceneObject& target, Colored& colored, Rgba to, float duration) {
  TweenState& s = Add(target, duration, TweenState::Kind::Color);
  // A behaviour carries its own lifetime; anything else lives with target.
  if (auto* b = dynamic_cast<Behaviour*>(&colored)) s.coloredAlive = b->LifetimeToken();
  s.colored = &colored;
  s.fromColor = colored.GetColor();
  s.toColor = to;
  return Handle();
}

TweenHandle TweenManager::Value(SceneObject& target, float from, float to, float duration,
                                std::function<void(float)> apply) {
  TweenState& s = Add(target, duration, TweenState::Kind::Apply);
  // Progress 0.25 from 10 to 20 gives 10 * 0.75 + 20 * 0.25 = 12.5. The empty check matters
  // because calling an empty std::function throws.
  s.apply = [apply = std::move(apply), from, to](float p) {
    if (apply) apply(from * (1 - p) + to * p);
  };
  return Handle();
}

int TweenManager::Kill(const SceneObject& target, bool complete) {
  int n = 0;
  auto live = tweens_;  // completion callbacks may add or kill tweens
  for (auto& s : live) {
    // Live is asked again for each entry, as an earlier callback may have ended this one; it is
    // then not counted.
    if (s->target.Raw() != &target || !s->Live()) continue;
    s->Finish(complete);
    ++n;
  }
  Prune();
  return n;
}

// Counts only tweens that change state, so an immediate second call returns 0.
int TweenManager::Pause(const SceneObject& target) {
  int n = 0;
  for (auto& s : tweens_)
    if (s->target.Raw() == &target && s->Live() && !s->paused) {
      s->paused = true;
      ++n;
    }
  return n;
}

int TweenManager::Play(const SceneObject& target) {
  int n = 0;
  for (auto& s : tweens_)
    if (s->target.Raw() == &target && s->Live() && s->paused) {
      s->paused = false;
      ++n;
    }
  return n;
}

int TweenManager::CompleteAll() {
  int n = 0;
  // One pass over the copy: tweens started by completion callbacks are left running.
  auto live = tweens_;
  for (auto& s : live) {
    if (!s->Live()) continue;
    s->Finish(true);
    ++n;
  }
  Prune();
  return n;
}

// Does not go through Finish, so nothing is brought to its end value here.
void TweenManager::KillAll() {
  // A Step may be walking its own copy of the list: mark them all first.
  for (auto& s : tweens_) s->finished = true;
  tweens_.clear();
}

void TweenManager::Step(float gameDelta) {
  auto live = tweens_;  // tweens made by callbacks wait for the next Step
  for (auto& s : live) {
    if (s->finished) continue;
    // Tested before paused, so a paused tween also ends once its object is gone.
    if (!s->target) {
      s->finished = true;  // its object is gone: no value, no callbacks
      continue;
    }
    if (!s->paused) s->Advance(gameDelta);
  }
  Prune();
}

void TweenManager::Prune() {
  std::erase_if(tweens_, [](const auto& s) { return !s->Live(); });
}

size_t TweenManager::ActiveCount() const {
  return size_t(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return s->Live(); }));
}

size_t TweenManager::CountFor(const SceneObject& target) const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& s) {
    return s->target.Raw() == &target && s->Live();
  }));
}

}  // namespace eg
