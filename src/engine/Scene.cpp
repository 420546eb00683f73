#include "engine/Scene.h"

#include <algorithm>
#include <cstdint>

#include "engine/Camera.h"
#include "engine/Engine.h"

namespace eg {

Scene::Scene(Engine& engine, std::string name)
    : engine_(&engine), casts_(engine.casts), name_(std::move(name)), byType_(engine.casts) {}

Scene::~Scene() { DestroyAllNow(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name), nextOrder_++));
  SceneObject& o = *objects_.back();
  if (parent) o.SetParent(parent, false);
  return o;
}

void Scene::Register(Behaviour& behaviour) {
  behaviour.order_ = nextOrder_++;
  behaviours_.push_back(&behaviour);
  ListIfDrawn(behaviour);
  unstarted_.push_back(&behaviour);
  awaitingCreate_.push_back(&behaviour);
  if (!Building()) FlushCreates(false);
}

void Scene::ListIfDrawn(Behaviour& behaviour) {
  const DrawnAs kind = behaviour.Drawn();
  if (kind == DrawnAs::WorldSprite || kind == DrawnAs::WorldLine || kind == DrawnAs::WorldText)
    worldDrawables_.push_back(&behaviour);
  else if (kind == DrawnAs::UiCanvas)
    canvases_.push_back(&behaviour);
}

void Scene::EndBuild() {
  if (buildDepth_ > 0 && --buildDepth_ == 0) FlushCreates(activationPending_);
}

void Scene::CollectAsleep(SceneObject& o, std::vector<Behaviour*>& out) {
  for (const auto& b : o.behaviours_)
    if (!b->awoken_) out.push_back(b.get());
  for (SceneObject* c : o.children_)
    if (c->active_) CollectAsleep(*c, out);
}

bool Scene::AnyAsleep(const SceneObject& o) {
  for (const auto& b : o.behaviours_)
    if (!b->awoken_) return true;
  for (const SceneObject* c : o.children_)
    if (c->active_ && AnyAsleep(*c)) return true;
  return false;
}

// Behaviours that an earlier flush left asleep sit on inactive objects, so an
// activation can only wake those in the subtree it reaches: they are the ones
// looked at, not every sleeper in the scene.
void Scene::WakeSubtree(SceneObject& object) {
  // Mostly an object shown again, whose behaviours all woke long ago, or a
  // new one parented while building, with nothing asleep yet: only a real
  // sleeper needs the flush at the build's end to look at every one.
  if (!AnyAsleep(object)) return;
  if (Building()) {
    activationPending_ = true;
    return;
  }
  std::vector<Behaviour*> asleep;
  CollectAsleep(object, asleep);
  // Inside a flush others may still be due: let one flush take them all.
  if (flushing_ > 0 || createChecked_ < awaitingCreate_.size()) {
    FlushCreates(true);
    return;
  }
  std::sort(asleep.begin(), asleep.end(),
            [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; });
  for (Behaviour* b : asleep) {
    if (b->awoken_) continue;  // an earlier OnCreate woke it
    const SceneObject& o = b->Object();
    if (o.IsDestroyed() || !o.ActiveInTree()) continue;
    b->awoken_ = true;
    auto it = std::find(awaitingCreate_.begin(), awaitingCreate_.end(), b);
    if (it != awaitingCreate_.end()) {
      *it = nullptr;
      ++createHoles_;
    }
    b->OnCreate();
  }
}

// New objects only need their own behaviours looked at, however many sleep
// in the scene; all looks at every sleeper.
void Scene::FlushCreates(bool all) {
  const size_t start = all ? 0 : std::min(createChecked_, awaitingCreate_.size());
  if (all) activationPending_ = false;
  ++flushing_;
  // OnCreate may create objects of its own, which join the list behind us.
  for (size_t i = start; i < awaitingCreate_.size(); ++i) {
    Behaviour* b = awaitingCreate_[i];
    if (!b || b->awoken_) continue;
    const SceneObject& o = b->Object();
    if (o.IsDestroyed() || !o.ActiveInTree()) continue;
    b->awoken_ = true;
    awaitingCreate_[i] = nullptr;
    b->OnCreate();
  }
  --flushing_;
  // Below start nothing changed, unless an activation left holes there.
  if (all || createHoles_ > 0) {
    std::erase(awaitingCreate_, nullptr);
    createHoles_ = 0;
  } else {
    const auto from =
        awaitingCreate_.begin() + std::ptrdiff_t(std::min(start, awaitingCreate_.size()));
    awaitingCreate_.erase(std::remove(from, awaitingCreate_.end(), nullptr), awaitingCreate_.end());
  }
  createChecked_ = awaitingCreate_.size();
}

void Scene::RunStarts() {
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<Behaviour*> ready;
    for (Behaviour* b : unstarted_)
      if (b->awoken_ && !b->started_ && !b->Object().IsDestroyed() && b->Object().ActiveInTree())
        ready.push_back(b);
    if (ready.empty()) return;
    SortByStartOrder(ready);
    for (Behaviour* b : ready) {
      if (b->started_ || b->Object().IsDestroyed() || !b->Object().ActiveInTree()) continue;
      b->started_ = true;
      b->OnStart();
    }
    std::erase_if(unstarted_, [](const Behaviour* b) { return b->started_; });
  }
}

// Stable, by start order, each asked once: most scenes start everything at
// order 0, and then nothing moves.
void Scene::SortByStartOrder(std::vector<Behaviour*>& ready) {
  std::vector<std::pair<int, Behaviour*>> keyed;
  keyed.reserve(ready.size());
  bool oneOrder = true;
  for (Behaviour* b : ready) {
    keyed.emplace_back(b->StartOrder(), b);
    oneOrder = oneOrder && keyed.back().first == keyed.front().first;
  }
  if (oneOrder) return;
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (size_t i = 0; i < keyed.size(); ++i) ready[i] = keyed[i].second;
}

void Scene::RunUpdates() {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b->started_ || b->Object().IsDestroyed() || !b->Object().ActiveInTree()) continue;
    b->OnFrame();
  }
}

void Scene::Destroy(SceneObject& object) {
  if (object.destroyed_) return;
  MarkDestroyed(object);
  pendingDestruction_ = true;
}

void Scene::MarkDestroyed(SceneObject& object) {
  object.destroyed_ = true;
  for (SceneObject* c : object.children_)
    if (!c->destroyed_) MarkDestroyed(*c);
}

void Scene::CheckConsistency() const {
  for (const Behaviour* b : behaviours_)
    if (!b->Object().IsDestroyed()) b->CheckConsistency();
}

void Scene::FlushDestroyed() {
  while (pendingDestruction_) {
    pendingDestruction_ = false;
    // Children that joined a destroyed parent after it was marked go with it.
    for (auto& o : objects_)
      if (o->destroyed_)
        for (SceneObject* c : o->children_)
          if (!c->destroyed_) MarkDestroyed(*c);

    std::vector<SceneObject*> dying;
    for (auto& o : objects_)
      if (o->destroyed_) dying.push_back(o.get());
    for (SceneObject* o : dying) {
      if (o->destroyHandled_) continue;
      o->destroyHandled_ = true;
      for (auto& b : o->behaviours_) {
        engine_->routines.StopAll(*b);
        b->OnDestroyed();
      }
    }
    if (pendingDestruction_) continue;  // OnDestroyed destroyed more: take them along

    for (SceneObject* o : dying)
      if (o->parent_ && !o->parent_->destroyed_) o->Detach();
    auto dead = [](const Behaviour* b) { return !b || b->Object().IsDestroyed(); };
    deadScratch_.clear();
    for (size_t i = 0; i < behaviours_.size(); ++i)
      if (dead(behaviours_[i])) deadScratch_.push_back(i);
    byType_.Forget(deadScratch_);
    std::erase_if(behaviours_, dead);
    std::erase_if(worldDrawables_, dead);
    std::erase_if(canvases_, dead);
    std::erase_if(unstarted_, dead);
    const auto checkedEnd =
        awaitingCreate_.begin() + std::ptrdiff_t(std::min(createChecked_, awaitingCreate_.size()));
    createChecked_ -= size_t(std::count_if(awaitingCreate_.begin(), checkedEnd, dead));
    std::erase_if(awaitingCreate_, dead);
    createHoles_ = 0;
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
  }
}

void Scene::BringToFront(SceneObject& root) {
  uint64_t first = UINT64_MAX, last = 0;
  OrderSpan(root, first, last);
  Rebase(root, first, nextOrder_);
  nextOrder_ += last - first + 1;
}

void Scene::OrderSpan(const SceneObject& object, uint64_t& first, uint64_t& last) {
  first = std::min(first, object.order_);
  last = std::max(last, object.order_);
  for (const auto& b : object.behaviours_) {
    first = std::min(first, b->order_);
    last = std::max(last, b->order_);
  }
  for (const SceneObject* c : object.children_) OrderSpan(*c, first, last);
}

void Scene::Rebase(SceneObject& object, uint64_t from, uint64_t to) {
  object.order_ = to + (object.order_ - from);
  for (const auto& b : object.behaviours_) b->order_ = to + (b->order_ - from);
  for (SceneObject* c : object.children_) Rebase(*c, from, to);
}

void Scene::DestroyAllNow() {
  for (auto& o : objects_) o->destroyed_ = true;
  for (auto& o : objects_)
    for (auto& b : o->behaviours_) {
      engine_->routines.StopAll(*b);
      b->OnDestroyed();
    }
  behaviours_.clear();
  byType_.Clear();
  worldDrawables_.clear();
  canvases_.clear();
  unstarted_.clear();
  awaitingCreate_.clear();
  createChecked_ = 0;
  // Free children before parents so no object outlives its parent's memory.
  while (!objects_.empty()) objects_.pop_back();
}

SceneObject* Scene::FindByName(std::string_view name, bool includeInactive) const {
  for (auto& o : objects_) {
    if (o->destroyed_ || o->Name() != name) continue;
    if (!includeInactive && !o->ActiveInTree()) continue;
    return o.get();
  }
  return nullptr;
}

Camera* Scene::MainCamera() const {
  Camera* first = nullptr;
  Camera* tagged = FirstListed<Camera>([&first](Camera& c) {
    if (!first) first = &c;
    return c.Object().Tag() == "MainCamera";
  });
  return tagged ? tagged : first;
}

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (!o->Parent() && !o->destroyed_) out.push_back(o.get());
  return out;
}

}  // namespace eg
