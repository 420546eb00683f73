/*
 * Keeps an object's place in the hierarchy, its world transform and its link to the scene. Only
 * local values are stored; the world ones are worked out through the parents at each call.
 * Activation, reparenting and new behaviours are passed on to the scene, which decides whether
 * OnCreate can run yet.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Scene.h"

namespace eg {

namespace {

Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name, uint64_t order)
    : scene_(&scene), casts_(&scene.Casts()), name_(std::move(name)), order_(order) {}

// The token turns false here, before the members go, so the behaviours' destructors already read
// it as dead.
SceneObject::~SceneObject() {
  freeing_ = true;
  if (alive_) *alive_ = false;
}

std::shared_ptr<const bool> SceneObject::LifetimeToken() const {
  // Asked for while being freed (a behaviour's destructor), it is born dead.
  if (!alive_) alive_ = std::make_shared<bool>(!freeing_);
  return alive_;
}

Engine& SceneObject::GetEngine() const { return scene_->GetEngine(); }

bool SceneObject::ActiveInTree() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  // Under an inactive ancestor nothing wakes yet; activating that ancestor later reaches down to
  // here.
  if (active && ActiveInTree()) scene_->WakeSubtree(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_ || parent == this) return;
  // Read before Detach, while the old parent still counts.
  const Vec3 world = keepWorldPosition ? Position() : Vec3{};
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPosition) SetPosition(world);
  if (ActiveInTree()) scene_->WakeSubtree(*this);
}

void SceneObject::Detach() {
  if (!parent_) return;
  parent_->children_.Remove(this);
  parent_ = nullptr;
}

int SceneObject::ChildIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void SceneObject::MoveToLastChild() {
  if (!parent_) return;
  parent_->children_.Remove(this);
  parent_->children_.push_back(this);
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

// The world transform in one walk up the hierarchy, with the same
// arithmetic as asking for each part on its own.
SceneObject::World SceneObject::WorldTransform() const {
  if (!parent_) return {localPosition_, localScale_, localRotation_};
  const World p = parent_->WorldTransform();
  return {p.position + Rotate(Scale(localPosition_, p.scale), p.rotation), Scale(p.scale, localScale_),
          p.rotation + localRotation_};
}

Vec3 SceneObject::Position() const {
  if (!parent_) return localPosition_;
  const World p = parent_->WorldTransform();
  return p.position + Rotate(Scale(localPosition_, p.scale), p.rotation);
}

// Undoes the parent's transform in reverse: offset, rotation, then scale. With a parent at (10,
// 0), scale 2, turned 90 degrees, world (10, 4) gives (0, 4), then (4, 0), then local (2, 0). An
// axis the parent scales to 0 gets 0 instead of a division by zero.
void SceneObject::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  const World p = parent_->WorldTransform();
  const Vec3 rel = Rotate(world - p.position, -p.rotation);
  const Vec3 s = p.scale;
  localPosition_ = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0,
                    s.z != 0 ? rel.z / s.z : 0};
}

Vec3 SceneObject::WorldScale() const {
  return parent_ ? Scale(parent_->WorldScale(), localScale_) : localScale_;
}

float SceneObject::WorldRotation() const {
  return parent_ ? parent_->WorldRotation() + localRotation_ : localRotation_;
}

// The owner and the list entry must be set before Register, which may call OnCreate at once when
// no build is open.
void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
  behaviour->object_ = this;
  Behaviour& b = *behaviour;
  behaviours_.push_back(std::move(behaviour));
  scene_->Register(b);
}

}  // namespace eg
