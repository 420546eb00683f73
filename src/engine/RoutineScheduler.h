#pragma once
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace eg {

class Behaviour;

// Runs the timed routines of every behaviour. A wait resumes on the first
// frame at which its time has fully elapsed (with a microsecond of slack so
// that a 0.1 s wait at 60 frames a second takes exactly six frames).
class RoutineScheduler {
 public:
  static constexpr double kSlack = 1e-6;

  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineId Start(Behaviour& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Behaviour& owner);
  void StopEverything();

  // The start of a frame: its number and clocks, which waits started in
  // this frame count from.
  void BeginFrame(double gameClock, double realClock);
  // The routine phase: resumes every routine whose wait is over.
  void Step();

  size_t CountFor(const Behaviour& owner) const;
  size_t Count() const;
  double GameClock() const { return gameClock_; }
  double RealClock() const { return realClock_; }
  uint64_t FrameNumber() const { return frame_; }

 private:
  struct Entry {
    RoutineId id = 0;
    const Behaviour* owner = nullptr;
    Routine::Handle handle;
    int running = 0;  // nesting depth of resumes on the call stack
    bool stopped = false;
  };
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  void Sweep();
  bool Due(const Entry& entry) const;

  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId lastId_ = 0;
  uint64_t frame_ = 0;
  double gameClock_ = 0;
  double realClock_ = 0;
};

}  // namespace eg
