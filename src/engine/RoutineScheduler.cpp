/*
 * Keeps each started routine in an Entry and resumes it when its wait is over. BeginFrame sets the
 * frame number and clocks, which Step then compares with what each promise holds. Stopping a
 * routine that is on the call stack only marks it; the outermost Resume destroys it on return. A
 * finished entry stays in entries_ without a handle until Sweep erases it.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

namespace eg {

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  // An empty routine gets 0, which no entry has, since ids start at 1.
  if (!handle) return 0;
  handle.promise().scheduler = this;
  auto entry = std::make_unique<Entry>();
  entry->id = ++lastId_;
  entry->owner = &owner;
  entry->handle = handle;
  // The entry is on the heap, so this reference holds even if the first step starts more routines
  // and entries_ reallocates.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  Resume(e);  // the first step runs at once
  return e.id;
}

void RoutineScheduler::Resume(Entry& entry) {
  ++entry.running;
  entry.handle.resume();
  --entry.running;
  // A coroutine may be destroyed only while suspended, so this waits until the outermost resume
  // has returned.
  if (entry.running == 0 && entry.handle && (entry.stopped || entry.handle.done())) Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry) {
  entry.stopped = true;
  if (entry.handle) {
    entry.handle.destroy();
    entry.handle = {};
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_) {
    if (e->id != id) continue;
    e->stopped = true;
    if (e->running == 0) Finish(*e);
    return;
  }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  for (auto& e : entries_) {
    if (e->owner != &owner || e->stopped) continue;
    e->stopped = true;
    if (e->running == 0) Finish(*e);
  }
}

void RoutineScheduler::StopEverything() {
  for (auto& e : entries_) {
    e->stopped = true;
    if (e->running == 0) Finish(*e);
  }
  Sweep();
}

void RoutineScheduler::BeginFrame(double gameClock, double realClock) {
  ++frame_;
  gameClock_ = gameClock;
  realClock_ = realClock;
}

bool RoutineScheduler::Due(const Entry& entry) const {
  const auto& p = entry.handle.promise();
  // Even a wait of 0 seconds begun in frame 7 is not due before frame 8.
  if (p.waitFrame >= frame_) return false;  // a wait lasts at least until the next frame
  switch (p.wait) {
    case WaitKind::GameTime: return gameClock_ + kSlack >= p.resumeAt;
    case WaitKind::RealTime: return realClock_ + kSlack >= p.resumeAt;
    default: return true;
  }
}

void RoutineScheduler::Step() {
  // Routines started during this phase wait for the next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    // A routine already on the call stack must not be resumed again, as it is not suspended.
    if (e.stopped || !e.handle || e.running > 0) continue;
    if (Due(e)) Resume(e);
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  // An entry still running is kept, because the Resume on the stack holds a reference to it.
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
    return e->running == 0 && !e->handle;
  });
}

size_t RoutineScheduler::CountFor(const Behaviour& owner) const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
    return e->owner == &owner && e->handle && !e->stopped;
  }));
}

size_t RoutineScheduler::Count() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(),
                              [](const auto& e) { return e->handle && !e->stopped; }));
}

}  // namespace eg
