#pragma once
#include <deque>

#include "engine/InputTap.h"
#include "engine/Vec3.h"

namespace eg {

// The primary pointer. Backends report presses, releases and moves as they
// come; each frame takes at most one press or release from the queue, so a
// tap shorter than a frame is still seen as a press and then a release.
class Input {
 public:
  // Game side.
  bool GetPointerDown() const { return down_ && !downOnUi_; }  // not on a UI control
  bool GetPointerUp() const { return up_; }
  bool GetPointerHeld() const { return held_; }
  Vec3 PointerPosition() const { return position_; }  // screen pixels, z 0
  // The press of this frame, whether or not it landed on a UI control.
  bool PressedThisFrame() const { return down_; }

  // Backend side.
  void QueuePress(Vec3 screen) { Queue(Kind::Press, screen); }
  void QueueRelease(Vec3 screen) { Queue(Kind::Release, screen); }
  void QueueMove(Vec3 screen) { Queue(Kind::Move, screen); }
  // Told of every event queued; null for none.
  void SetTap(InputTap* tap) { tap_ = tap; }

  // Engine side.
  void BeginFrame();
  void MarkPressOnUi() { downOnUi_ = true; }

 private:
  enum class Kind { Press, Release, Move };
  struct Event {
    Kind kind;
    Vec3 position;
  };
  void Queue(Kind kind, Vec3 screen) {
    queue_.push_back({kind, screen});
    if (tap_)
      tap_->Pointer(kind == Kind::Press     ? PointerAction::Press
                    : kind == Kind::Release ? PointerAction::Release
                                            : PointerAction::Move,
                    screen);
  }
  InputTap* tap_ = nullptr;
  std::deque<Event> queue_;
  bool down_ = false;
  bool up_ = false;
  bool held_ = false;
  bool downOnUi_ = false;
  Vec3 position_;
};

}  // namespace eg
