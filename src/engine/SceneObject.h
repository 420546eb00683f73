#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/BehaviourCasts.h"
#include "engine/InlineVector.h"
#include "engine/Vec3.h"

namespace eg {

class Scene;
class Engine;

// A scene object: name, tag, active flag, place in the hierarchy, transform
// and behaviours. Owned by its scene; destroyed at the end of a frame.
class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name, uint64_t order);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool ActiveFlag() const { return active_; }
  bool ActiveInTree() const;
  void SetActive(bool active);

  SceneObject* Parent() const { return parent_; }
  // Keeps the world position unless told otherwise.
  void SetParent(SceneObject* parent, bool keepWorldPosition = true);
  std::span<SceneObject* const> Children() const { return {children_.begin(), children_.end()}; }
  int ChildIndex() const;
  void MoveToLastChild();
  bool IsDescendantOf(const SceneObject& other) const;

  // Transform. Rotation is about the view axis, in degrees.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 WorldScale() const;
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  float WorldRotation() const;

  template <class T, class... Args>
  T& AddBehaviour(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* FindBehaviour() const {
    for (auto& b : behaviours_)
      if (auto* t = casts_->To<T>(*b)) return t;
    return nullptr;
  }
  template <class T>
  T* FindBehaviourUpward() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->FindBehaviour<T>()) return t;
    return nullptr;
  }
  template <class T>
  void CollectBehavioursBelow(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !active_) return;
    for (auto& b : behaviours_)
      if (auto* t = casts_->To<T>(*b)) out.push_back(t);
    for (SceneObject* c : children_) c->CollectBehavioursBelow(out, includeInactive);
  }
  template <class T>
  T* FindBehaviourBelow(bool includeInactive = false) const {
    std::vector<T*> all;
    CollectBehavioursBelow(all, includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  std::span<const std::unique_ptr<Behaviour>> Behaviours() const { return {behaviours_.begin(), behaviours_.end()}; }

  Scene& GetScene() const { return *scene_; }
  Engine& GetEngine() const;
  bool IsDestroyed() const { return destroyed_; }  // destruction requested
  uint64_t Order() const { return order_; }
  // True until the object is freed; made when first asked for, as most
  // objects never are.
  std::shared_ptr<const bool> LifetimeToken() const;

 private:
  friend class Scene;
  struct World {
    Vec3 position;
    Vec3 scale;
    float rotation;
  };
  World WorldTransform() const;
  void Attach(std::unique_ptr<Behaviour> behaviour);
  void Detach();

  Scene* scene_;
  BehaviourCasts* casts_;  // its engine's
  std::string name_;
  std::string tag_;
  uint64_t order_;
  bool active_ = true;
  bool destroyed_ = false;
  bool destroyHandled_ = false;      // OnDestroyed has run
  bool freeing_ = false;             // its destructor has begun
  SceneObject* parent_ = nullptr;
  InlineVector<SceneObject*, 2> children_;  // most have none, one or two
  Vec3 localPosition_;
  Vec3 localScale_ = Vec3::One();
  float localRotation_ = 0;
  // Before the behaviours, so that it outlives them: their destructors may
  // still take handles.
  mutable std::shared_ptr<bool> alive_;  // none until a token is asked for
  InlineVector<std::unique_ptr<Behaviour>, 2> behaviours_;
};

}  // namespace eg
