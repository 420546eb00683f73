#pragma once
#include <functional>
#include <memory>

#include "platform/Ref.h"
#include "platform/Rgba.h"
#include "platform/Vec3.h"

namespace eg {

class GameObject;
class Colored;

enum class Ease { Linear, InSine, OutSine, InOutSine, InBounce, OutBounce };
enum class LoopType { Restart, Yoyo };

float Evaluate(Ease ease, float t);  // t in 0 … 1

// One running tween. Held by the tween manager; callers keep a TweenHandle.
struct TweenState {
  Ref<GameObject> target;
  float duration = 0;
  float elapsed = 0;  // within the current loop
  int loops = 1;      // -1 loops for ever
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutSine;
  bool paused = false;
  bool finished = false;
  std::function<void(float)> apply;  // eased progress 0 … 1 of the current loop
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
};

// A handle to a tween, for setting it up and for asking after it.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  TweenHandle& SetEase(Ease ease);
  // count loops in all (-1 for ever); Yoyo plays every second loop backwards.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  TweenHandle& OnUpdate(std::function<void()> callback);
  TweenHandle& OnComplete(std::function<void()> callback);

  bool IsActive() const;
  void Kill(bool complete = false);

 private:
  std::weak_ptr<TweenState> state_;
};

}  // namespace eg
