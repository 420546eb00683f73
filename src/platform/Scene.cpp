/*
 * Owns the objects of a scene and takes their behaviours through Awake, Start, Update and
 * OnDestroy. Register enters a behaviour in three lists of plain pointers: one for all, one for
 * those awaiting Awake and one for those awaiting Start. Destroy only marks objects;
 * FlushDestroyed later calls OnDestroy, clears the lists and frees the memory, in that order,
 * because the lists point into the objects.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Engine.h"

namespace eg {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() { DestroyAllNow(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextOrder_++));
  GameObject& o = *objects_.back();
  if (parent) o.SetParent(parent, false);
  return o;
}

// Objects and behaviours draw their order numbers from one counter. The behaviour is in every list
// before the flush, so code run by its Awake can already find it.
void Scene::Register(Behaviour& behaviour) {
  behaviour.order_ = nextOrder_++;
  behaviours_.push_back(&behaviour);
  unstarted_.push_back(&behaviour);
  awaitingAwake_.push_back(&behaviour);
  if (!Building()) FlushAwake(false);
}

// Only the end of the outermost scope wakes anything: going from depth 2 to 1 does nothing. The
// full scan is needed only if an activation was noted meanwhile.
void Scene::EndBuild() {
  if (buildDepth_ > 0 && --buildDepth_ == 0) FlushAwake(activationPending_);
}

bool Scene::HoldsBehaviours(const GameObject& o) {
  if (!o.behaviours_.empty()) return true;
  for (const GameObject* c : o.children_)
    if (HoldsBehaviours(*c)) return true;
  return false;
}

void Scene::AwakeSubtree(GameObject& object) {
  // A new object joining its parent has nothing asleep in it.
  if (!HoldsBehaviours(object)) return;
  if (Building())
    activationPending_ = true;
  else
    FlushAwake(true);
}

// Behaviours that an earlier flush left asleep sit on inactive objects; only
// an activation, which flushes them all, can wake one. So a new object only
// needs its own behaviours looked at, however many sleep in the scene.
void Scene::FlushAwake(bool all) {
  // With awakeChecked_ at 5 and six entries waiting, a partial flush looks at index 5 alone, while
  // a full one starts at 0.
  size_t i = all ? 0 : std::min(awakeChecked_, awaitingAwake_.size());
  if (all) activationPending_ = false;
  // Awake may create objects of its own, which join the list behind us.
  for (; i < awaitingAwake_.size(); ++i) {
    Behaviour* b = awaitingAwake_[i];
    if (!b || b->awoken_) continue;
    const GameObject& o = b->Object();
    if (o.IsDestroyed() || !o.ActiveInHierarchy()) continue;
    // Marked before the call, because Awake may create behaviours and so enter this function
    // again, and the inner flush must not wake this one twice.
    b->awoken_ = true;
    awaitingAwake_[i] = nullptr;
    b->Awake();
  }
  std::erase(awaitingAwake_, nullptr);
  awakeChecked_ = awaitingAwake_.size();
}

void Scene::RunStarts() {
  // Behaviours that become ready during a Start get theirs in the next pass of the same call. The
  // limit stops an endless chain in which each Start creates another; what is left waits for the
  // next call.
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<Behaviour*> ready;
    for (Behaviour* b : unstarted_)
      if (b->awoken_ && !b->started_ && !b->Object().IsDestroyed() && b->Object().ActiveInHierarchy())
        ready.push_back(b);
    if (ready.empty()) return;
    // Stable, so behaviours of equal StartOrder start in the order they were registered.
    std::stable_sort(ready.begin(), ready.end(), [](const Behaviour* a, const Behaviour* b) {
      return a->StartOrder() < b->StartOrder();
    });
    for (Behaviour* b : ready) {
      // An earlier Start in this pass may have destroyed or deactivated the object. A deactivated
      // one stays in unstarted_ for later.
      if (b->started_ || b->Object().IsDestroyed() || !b->Object().ActiveInHierarchy()) continue;
      b->started_ = true;
      b->Start();
    }
    std::erase_if(unstarted_, [](const Behaviour* b) { return b->started_; });
  }
}

void Scene::RunUpdates() {
  // The count is fixed first, so behaviours registered during an Update wait for the next call.
  // Indexing stays valid when the vector grows.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b->started_ || b->Object().IsDestroyed() || !b->Object().ActiveInHierarchy()) continue;
    b->Update();
  }
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  MarkDestroyed(object);
  pendingDestruction_ = true;
}

void Scene::MarkDestroyed(GameObject& object) {
  object.destroyed_ = true;
  for (GameObject* c : object.children_)
    if (!c->destroyed_) MarkDestroyed(*c);
}

void Scene::FlushDestroyed() {
  while (pendingDestruction_) {
    pendingDestruction_ = false;
    // Children that joined a destroyed parent after it was marked go with it.
    for (auto& o : objects_)
      if (o->destroyed_)
        for (GameObject* c : o->children_)
          if (!c->destroyed_) MarkDestroyed(*c);

    std::vector<GameObject*> dying;
    for (auto& o : objects_)
      if (o->destroyed_) dying.push_back(o.get());
    for (GameObject* o : dying) {
      // A repeated round collects the same objects again; this flag keeps OnDestroy to one call
      // for each.
      if (o->destroyHandled_) continue;
      o->destroyHandled_ = true;
      for (auto& b : o->behaviours_) {
        engine_->routines.StopAll(*b);
        b->OnDestroy();
      }
    }
    if (pendingDestruction_) continue;  // OnDestroy destroyed more: take them along

    for (GameObject* o : dying)
      if (o->parent_ && !o->parent_->destroyed_) o->Detach();
    // Reads the object through the behaviour, so the lists must be purged before objects_ is. The
    // null test is for slots that FlushAwake has cleared but not yet erased.
    auto dead = [](const Behaviour* b) { return b && b->Object().IsDestroyed(); };
    std::erase_if(behaviours_, dead);
    std::erase_if(unstarted_, dead);
    const auto checkedEnd = awaitingAwake_.begin() +
                            std::ptrdiff_t(std::min(awakeChecked_, awaitingAwake_.size()));
    // Counted before the erase, while the positions still match: with 4 checked entries, one of
    // them dead, the mark drops to 3.
    awakeChecked_ -= size_t(std::count_if(awaitingAwake_.begin(), checkedEnd, dead));
    std::erase_if(awaitingAwake_, dead);
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
  }
}

void Scene::DestroyAllNow() {
  // Everything is marked before the first OnDestroy, so a Destroy call made from there returns at
  // once.
  for (auto& o : objects_) o->destroyed_ = true;
  for (auto& o : objects_)
    for (auto& b : o->behaviours_) {
      engine_->routines.StopAll(*b);
      b->OnDestroy();
    }
  behaviours_.clear();
  unstarted_.clear();
  awaitingAwake_.clear();
  awakeChecked_ = 0;
  // Free children before parents so no object outlives its parent's memory.
  while (!objects_.empty()) objects_.pop_back();
}

GameObject* Scene::FindByName(std::string_view name, bool includeInactive) const {
  for (auto& o : objects_) {
    if (o->destroyed_ || o->Name() != name) continue;
    if (!includeInactive && !o->ActiveInHierarchy()) continue;
    return o.get();
  }
  return nullptr;
}

// The first camera tagged "MainCamera" wins, else the first one registered; cameras on inactive
// objects count too.
Camera* Scene::MainCamera() const {
  Camera* first = nullptr;
  for (Behaviour* b : behaviours_) {
    auto* c = dynamic_cast<Camera*>(b);
    if (!c || c->Object().IsDestroyed()) continue;
    if (c->Object().Tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->Parent() && !o->destroyed_) out.push_back(o.get());
  return out;
}

}  // namespace eg
