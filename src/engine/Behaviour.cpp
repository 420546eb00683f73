/*
 * Forwards a behaviour's questions to its scene object, and its routine calls to the engine's
 * routines with itself as the owner. object_ starts out null, so none of this can be used in a
 * constructor.
 */
#include "engine/Behaviour.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace eg {

Scene& Behaviour::GetScene() const { return object_->GetScene(); }

Engine& Behaviour::GetEngine() const { return object_->GetEngine(); }

bool Behaviour::IsActive() const { return object_->ActiveInTree(); }

RoutineId Behaviour::StartRoutine(Routine routine) {
  return GetEngine().routines.Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { GetEngine().routines.Stop(id); }

void Behaviour::StopRoutines() { GetEngine().routines.StopAll(*this); }

size_t Behaviour::RunningRoutines() const { return GetEngine().routines.CountFor(*this); }

std::shared_ptr<const bool> Behaviour::LifetimeToken() const { return object_->LifetimeToken(); }

}  // namespace eg
