#include "engine/TweenManager.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Colored.h"
#include "engine/SceneObject.h"

namespace eg {

TweenState& TweenManager::Add(SceneObject& target, float duration, TweenState::Kind kind) {
  std::shared_ptr<TweenState> s;
  if (spare_.empty()) {
    s = std::make_shared<TweenState>();
  } else {
    s = std::move(spare_.back());
    spare_.pop_back();
  }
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
  s.to = punch;
  s.vibrato = std::max(vibrato, 1);
  s.elasticity = std::clamp(elasticity, 0.f, 1.f);
  return Handle();
}

TweenHandle TweenManager::Color(SceneObject& target, Colored& colored, Rgba to, float duration) {
  // A behaviour carries its own lifetime; anything else lives with target.
  auto* b = dynamic_cast<Behaviour*>(&colored);
  return Color(target, colored, b ? b->LifetimeToken() : nullptr, to, duration);
}

TweenHandle TweenManager::Color(SceneObject& target, Colored& colored,
                                std::shared_ptr<const bool> alive, Rgba to, float duration) {
  TweenState& s = Add(target, duration, TweenState::Kind::Color);
  s.coloredAlive = std::move(alive);
  s.colored = &colored;
  s.fromColor = colored.GetColor();
  s.toColor = to;
  return Handle();
}

TweenHandle TweenManager::Value(SceneObject& target, float from, float to, float duration,
                                std::function<void(float)> apply) {
  TweenState& s = Add(target, duration, TweenState::Kind::Apply);
  s.apply = [apply = std::move(apply), from, to](float p) {
    if (apply) apply(from * (1 - p) + to * p);
  };
  return Handle();
}

int TweenManager::Kill(const SceneObject& target, bool complete) {
  int n = 0;
  auto live = tweens_;  // completion callbacks may add or kill tweens
  for (auto& s : live) {
    if (s->target.Raw() != &target || !s->Live()) continue;
    s->Finish(complete);
    ++n;
  }
  live.clear();
  Prune();
  return n;
}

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
  auto live = tweens_;
  for (auto& s : live) {
    if (!s->Live()) continue;
    s->Finish(true);
    ++n;
  }
  live.clear();
  Prune();
  return n;
}

void TweenManager::KillAll() {
  // A Step may be walking its own copy of the list: mark them all first.
  for (auto& s : tweens_) s->finished = true;
  tweens_.clear();
}

void TweenManager::Step(float gameDelta) {
  auto live = tweens_;  // tweens made by callbacks wait for the next Step
  for (auto& s : live) {
    if (s->finished) continue;
    if (!s->target) {
      s->finished = true;  // its object is gone: no value, no callbacks
      continue;
    }
    if (!s->paused) s->Advance(gameDelta);
  }
  live.clear();  // so that the finished ones can be reused
  Prune();
}

void TweenManager::Prune() {
  size_t kept = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    if (!tweens_[i]->Live())
      Recycle(std::move(tweens_[i]));
    else if (kept++ != i)
      tweens_[kept - 1] = std::move(tweens_[i]);
  }
  tweens_.resize(kept);
}

// Only a state nothing else holds is reused: a copy of the list being walked
// or a handle's lock may still be running its callbacks.
void TweenManager::Recycle(std::shared_ptr<TweenState> state) {
  constexpr size_t kMaxSpare = 256;
  if (state.use_count() != 1 || spare_.size() >= kMaxSpare) return;
  const uint32_t next = state->generation + 1;
  *state = TweenState{};  // lets go of the target and of what the callbacks hold
  state->generation = next;
  spare_.push_back(std::move(state));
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
