#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Tween.h"

namespace eg {

class Behaviour;

// The tweening facility. Tweens run on game time, in the tween phase of a
// frame; a tween whose target object is gone ends without completing.
// Default easing is sine ease-out.
class TweenManager {
 public:
  TweenHandle Move(GameObject& target, Vec3 to, float duration);
  TweenHandle MoveY(GameObject& target, float to, float duration);
  TweenHandle Scale(GameObject& target, Vec3 to, float duration);
  // Shakes the scale around its value and back: vibrato oscillations that
  // fade out; elasticity 0 … 1 sets how far it swings back past the start.
  TweenHandle PunchScale(GameObject& target, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);
  // colored must be a behaviour of target (or of an object that lives with it).
  TweenHandle Color(GameObject& target, Colored& colored, Rgba to, float duration);
  // A free value, from → to, handed to apply on every update.
  TweenHandle Value(GameObject& target, float from, float to, float duration,
                    std::function<void(float)> apply);

  int Kill(const GameObject& target, bool complete = false);
  int Pause(const GameObject& target);
  int Play(const GameObject& target);
  // Brings every running tween to its end (completion callbacks run) and stops it.
  int CompleteAll();
  void KillAll();

  void Step(float gameDelta);
  size_t ActiveCount() const;
  size_t CountFor(const GameObject& target) const;

 private:
  TweenHandle Add(GameObject& target, float duration, std::function<void(float)> apply);
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace eg
