/*
 * Notes in the promise what a suspending routine waits for, which RoutineScheduler::Due later
 * compares with its clocks.
 */
#include "engine/Routine.h"

#include "engine/RoutineScheduler.h"

namespace eg {

void Routine::promise_type::Awaiter::await_suspend(std::coroutine_handle<>) noexcept {
  // Start sets the scheduler before the first resume, so it is there at every wait.
  RoutineScheduler& s = *promise->scheduler;
  promise->wait = kind;
  promise->waitFrame = s.FrameNumber();
  switch (kind) {
    case WaitKind::GameTime: promise->resumeAt = s.GameClock() + seconds; break;
    case WaitKind::RealTime: promise->resumeAt = s.RealClock() + seconds; break;
    default: promise->resumeAt = 0; break;
  }
}

}  // namespace eg
