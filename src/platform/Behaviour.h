#pragma once
#include <cstdint>
#include <memory>

#include "platform/Routine.h"

namespace eg {

class Engine;
class GameObject;
class Scene;

// A component of a scene object. Awake runs when the object is complete
// (at the end of a scene build or of a template copy), Start once before
// the first Update, both only while the object is active.
class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  // Behaviours with a lower order start first within one start pass; ties go
  // by creation order.
  virtual int StartOrder() const { return 0; }

  GameObject& Object() const { return *object_; }
  Scene& GetScene() const;
  Engine& GetEngine() const;
  bool IsActive() const;  // its object is active in the hierarchy
  bool HasStarted() const { return started_; }

  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  size_t RunningCoroutines() const;

  std::shared_ptr<const bool> LifetimeToken() const;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* object_ = nullptr;
  uint64_t order_ = 0;
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace eg
