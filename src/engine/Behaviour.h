#pragma once
#include <cstdint>
#include <memory>

#include "engine/Routine.h"

namespace eg {

class Engine;
class SceneObject;
class Scene;

// What a backend draws a behaviour as, so that it need not test every
// behaviour's type every frame; most draw nothing.
enum class DrawnAs : uint8_t { Nothing, WorldSprite, WorldLine, WorldText, UiCanvas, UiImage, UiText };

// What a scene object does: its hooks and routines. OnCreate runs when the object is complete
// (at the end of a scene build or of a template copy), OnStart once before
// the first OnFrame, both only while the object is active.
class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnDestroyed() {}
  // Behaviours with a lower order start first within one start pass; ties go
  // by creation order.
  virtual int StartOrder() const { return 0; }
  virtual DrawnAs Drawn() const { return DrawnAs::Nothing; }
  // Asserts what must hold of this behaviour between frames. Builds with
  // asserts on run it after every end-of-frame destruction.
  virtual void CheckConsistency() const {}

  SceneObject& Object() const { return *object_; }
  Scene& GetScene() const;
  Engine& GetEngine() const;
  bool IsActive() const;  // its object is active in the hierarchy
  bool HasStarted() const { return started_; }

  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines();
  size_t RunningRoutines() const;

  std::shared_ptr<const bool> LifetimeToken() const;

 private:
  friend class SceneObject;
  friend class Scene;
  friend class BehaviourCasts;
  SceneObject* object_ = nullptr;
  uint64_t order_ = 0;
  bool awoken_ = false;
  bool started_ = false;
  uint32_t kind_ = 0;  // one more than its kind in its engine's casts; 0 until asked
};

}  // namespace eg
