#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eg {

class RoutineScheduler;

// Awaitables of a timed routine.
struct NextFrame {};
struct WaitGameSeconds {  // game time: stands still while the time scale is 0
  double seconds;
};
struct WaitRealSeconds {  // real time: runs on through a pause
  double seconds;
};

enum class WaitKind { None, NextFrame, GameTime, RealTime };

// The return type of a timed routine. A routine does nothing until it is
// handed to Behaviour::StartRoutine, which runs its first step at once.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    uint64_t waitFrame = 0;  // the frame in which the wait began

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Awaiter {
      promise_type* promise;
      WaitKind kind;
      double seconds;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) noexcept;
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame) { return {this, WaitKind::NextFrame, 0}; }
    Awaiter await_transform(WaitGameSeconds w) { return {this, WaitKind::GameTime, w.seconds}; }
    Awaiter await_transform(WaitRealSeconds w) { return {this, WaitKind::RealTime, w.seconds}; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

using RoutineId = uint64_t;

}  // namespace eg
