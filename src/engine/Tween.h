#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Ref.h"
#include "engine/Rgba.h"
#include "engine/Vec3.h"

namespace eg {

class SceneObject;
class Colored;

enum class Ease { Linear, InSine, OutSine, InOutSine, InBounce, OutBounce };
enum class LoopType { Restart, Yoyo };

// Penner's curves; exactly 0 at t <= 0 and exactly 1 at t >= 1.
float Evaluate(Ease ease, float t);

// One running tween. Held by the tween manager; callers keep a TweenHandle.
struct TweenState {
  Ref<SceneObject> target;
  float duration = 0;
  double elapsed = 0;  // within the current loop; double so many small steps add up
  int loops = 1;       // -1 loops for ever
  int loopsDone = 0;   // endless tweens keep only its parity
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutSine;
  bool paused = false;
  bool finished = false;
  // What the eased progress 0 … 1 of the current loop drives: one of the
  // built-in kinds on the values below (no callable to allocate), or apply.
  enum class Kind { Apply, Move, MoveY, Scale, PunchScale, Color };
  Kind kind = Kind::Apply;
  Vec3 from, to;  // PunchScale: the start scale and the punch
  int vibrato = 10;
  float elasticity = 1;
  Colored* colored = nullptr;
  std::shared_ptr<const bool> coloredAlive;  // empty: lives with the target
  Rgba fromColor, toColor;
  std::function<void(float)> apply;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  // Counts the lives of this state: the manager reuses finished ones, and a
  // handle from an earlier life must not reach the tween of a later one.
  uint32_t generation = 0;

  // Not finished and its target still exists.
  bool Live() const { return !finished && target.Exists(); }
  // Moves on by delta game seconds; a zero duration completes at once.
  void Advance(float delta);
  // Stops it; with complete, a finite tween first takes its final value and
  // runs its callbacks. An endless one, or one whose target is gone, just stops.
  void Finish(bool complete);

 private:
  bool Backward() const;
  float Progress() const;
  float EndProgress() const;
  void Drive(float progress);
  void Show(float progress);
  void Complete();
};

// A handle to a tween, for setting it up and for asking after it.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(const std::shared_ptr<TweenState>& state)
      : state_(state), raw_(state.get()), generation_(state->generation) {}

  TweenHandle& SetEase(Ease ease);
  // count loops in all (-1 for ever); Yoyo plays every second loop backwards.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  TweenHandle& OnUpdate(std::function<void()> callback);
  TweenHandle& OnComplete(std::function<void()> callback);

  bool IsActive() const;
  void Kill(bool complete = false);

 private:
  // The tween, or null once it is gone. Tweens live on one thread, so a
  // look at the count is enough where nothing needs to hold the state.
  TweenState* Get() const {
    return state_.expired() || raw_->generation != generation_ ? nullptr : raw_;
  }

  std::weak_ptr<TweenState> state_;
  TweenState* raw_ = nullptr;
  uint32_t generation_ = 0;
};

}  // namespace eg
