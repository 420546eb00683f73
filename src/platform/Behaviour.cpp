/*
 * Passes a behaviour's requests on to its object and to the engine's routines, which get the
 * behaviour along with each routine to start, so that StopAll and CountFor can go by owner. All of
 * it needs object_, which is still null in a constructor.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace eg {

Scene& Behaviour::GetScene() const { return object_->GetScene(); }

Engine& Behaviour::GetEngine() const { return object_->GetEngine(); }

bool Behaviour::IsActive() const { return object_->ActiveInHierarchy(); }

RoutineId Behaviour::StartCoroutine(Routine routine) {
  return GetEngine().routines.Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) { GetEngine().routines.Stop(id); }

void Behaviour::StopAllCoroutines() { GetEngine().routines.StopAll(*this); }

size_t Behaviour::RunningCoroutines() const { return GetEngine().routines.CountFor(*this); }

std::shared_ptr<const bool> Behaviour::LifetimeToken() const { return object_->LifetimeToken(); }

}  // namespace eg
