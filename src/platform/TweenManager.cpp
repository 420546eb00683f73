// Placeholder until the tween implementation lands: tweens jump to their end.
#include "platform/TweenManager.h"

#include "platform/Colored.h"
#include "platform/GameObject.h"

namespace eg {

float Evaluate(Ease, float t) { return t; }

TweenHandle& TweenHandle::SetEase(Ease) { return *this; }
TweenHandle& TweenHandle::SetLoops(int, LoopType) { return *this; }
TweenHandle& TweenHandle::OnUpdate(std::function<void()> cb) {
  if (auto s = state_.lock()) s->onUpdate = std::move(cb);
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> cb) {
  if (auto s = state_.lock()) s->onComplete = std::move(cb);
  return *this;
}
bool TweenHandle::IsActive() const {
  auto s = state_.lock();
  return s && !s->finished;
}
void TweenHandle::Kill(bool) {
  if (auto s = state_.lock()) s->finished = true;
}

TweenHandle TweenManager::Add(GameObject& target, float duration, std::function<void(float)> apply) {
  auto s = std::make_shared<TweenState>();
  s->target = Ref<GameObject>(target);
  s->duration = duration;
  s->apply = std::move(apply);
  tweens_.push_back(s);
  return TweenHandle(s);
}

TweenHandle TweenManager::Move(GameObject& target, Vec3 to, float duration) {
  Ref<GameObject> t(target);
  return Add(target, duration, [t, to](float) {
    if (auto* o = t.Get()) o->SetPosition(to);
  });
}
TweenHandle TweenManager::MoveY(GameObject& target, float to, float duration) {
  Ref<GameObject> t(target);
  return Add(target, duration, [t, to](float) {
    if (auto* o = t.Get()) {
      Vec3 p = o->Position();
      p.y = to;
      o->SetPosition(p);
    }
  });
}
TweenHandle TweenManager::Scale(GameObject& target, Vec3 to, float duration) {
  Ref<GameObject> t(target);
  return Add(target, duration, [t, to](float) {
    if (auto* o = t.Get()) o->SetLocalScale(to);
  });
}
TweenHandle TweenManager::PunchScale(GameObject& target, Vec3, float duration, int, float) {
  return Add(target, duration, [](float) {});
}
TweenHandle TweenManager::Color(GameObject& target, Colored& colored, Rgba to, float duration) {
  Colored* c = &colored;
  return Add(target, duration, [c, to](float) { c->SetColor(to); });
}
TweenHandle TweenManager::Value(GameObject& target, float, float to, float duration,
                                std::function<void(float)> apply) {
  return Add(target, duration, [apply, to](float) { apply(to); });
}

int TweenManager::Kill(const GameObject& target, bool) {
  int n = 0;
  for (auto& t : tweens_)
    if (t->target.Raw() == &target && !t->finished) {
      t->finished = true;
      ++n;
    }
  return n;
}
int TweenManager::Pause(const GameObject&) { return 0; }
int TweenManager::Play(const GameObject&) { return 0; }
int TweenManager::CompleteAll() { return 0; }
void TweenManager::KillAll() { tweens_.clear(); }

void TweenManager::Step(float) {
  auto live = tweens_;
  for (auto& t : live) {
    if (t->finished || !t->target) continue;
    t->finished = true;
    t->apply(1);
    if (t->onComplete) t->onComplete();
  }
  std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}
size_t TweenManager::ActiveCount() const { return tweens_.size(); }
size_t TweenManager::CountFor(const GameObject& target) const {
  size_t n = 0;
  for (auto& t : tweens_)
    if (t->target.Raw() == &target && !t->finished) ++n;
  return n;
}

}  // namespace eg
