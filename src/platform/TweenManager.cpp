#include "platform/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Behaviour.h"
#include "platform/Colored.h"
#include "platform/GameObject.h"

namespace eg {

namespace {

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

TweenHandle TweenManager::Add(GameObject& target, float duration,
                              std::function<void(float)> apply) {
  auto s = std::make_shared<TweenState>();
  s->target = Ref<GameObject>(target);
  s->duration = duration;
  s->apply = std::move(apply);
  tweens_.push_back(s);
  return TweenHandle(s);
}

TweenHandle TweenManager::Move(GameObject& target, Vec3 to, float duration) {
  Ref<GameObject> t(target);
  Vec3 from = target.Position();
  return Add(target, duration, [t, from, to](float p) {
    if (auto* o = t.Get()) o->SetPosition(Lerp(from, to, p));
  });
}

TweenHandle TweenManager::MoveY(GameObject& target, float to, float duration) {
  Ref<GameObject> t(target);
  float from = target.Position().y;
  return Add(target, duration, [t, from, to](float p) {
    if (auto* o = t.Get()) {
      Vec3 pos = o->Position();  // x and z may be moved by others meanwhile
      pos.y = Lerp(from, to, p);
      o->SetPosition(pos);
    }
  });
}

TweenHandle TweenManager::Scale(GameObject& target, Vec3 to, float duration) {
  Ref<GameObject> t(target);
  Vec3 from = target.LocalScale();
  return Add(target, duration, [t, from, to](float p) {
    if (auto* o = t.Get()) o->SetLocalScale(Lerp(from, to, p));
  });
}

TweenHandle TweenManager::PunchScale(GameObject& target, Vec3 punch, float duration, int vibrato,
                                     float elasticity) {
  Ref<GameObject> t(target);
  Vec3 from = target.LocalScale();
  vibrato = std::max(vibrato, 1);
  elasticity = std::clamp(elasticity, 0.f, 1.f);
  return Add(target, duration, [t, from, punch, vibrato, elasticity](float p) {
    if (auto* o = t.Get()) o->SetLocalScale(from + punch * PunchWave(p, vibrato, elasticity));
  });
}

TweenHandle TweenManager::Color(GameObject& target, Colored& colored, Rgba to, float duration) {
  // A behaviour carries its own lifetime; anything else lives with target.
  std::shared_ptr<const bool> alive;
  if (auto* b = dynamic_cast<Behaviour*>(&colored)) alive = b->LifetimeToken();
  Colored* c = &colored;
  Rgba from = colored.GetColor();
  return Add(target, duration, [c, alive, from, to](float p) {
    if (!alive || *alive) c->SetColor(Lerp(from, to, p));
  });
}

TweenHandle TweenManager::Value(GameObject& target, float from, float to, float duration,
                                std::function<void(float)> apply) {
  return Add(target, duration, [apply = std::move(apply), from, to](float p) {
    if (apply) apply(Lerp(from, to, p));
  });
}

int TweenManager::Kill(const GameObject& target, bool complete) {
  int n = 0;
  auto live = tweens_;  // completion callbacks may add or kill tweens
  for (auto& s : live) {
    if (s->target.Raw() != &target || !s->Live()) continue;
    s->Finish(complete);
    ++n;
  }
  Prune();
  return n;
}

int TweenManager::Pause(const GameObject& target) {
  int n = 0;
  for (auto& s : tweens_)
    if (s->target.Raw() == &target && s->Live() && !s->paused) {
      s->paused = true;
      ++n;
    }
  return n;
}

int TweenManager::Play(const GameObject& target) {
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
  Prune();
}

void TweenManager::Prune() {
  std::erase_if(tweens_, [](const auto& s) { return !s->Live(); });
}

size_t TweenManager::ActiveCount() const {
  return size_t(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return s->Live(); }));
}

size_t TweenManager::CountFor(const GameObject& target) const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& s) {
    return s->target.Raw() == &target && s->Live();
  }));
}

}  // namespace eg
