#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Colored.h"
#include "engine/Tween.h"

namespace eg {

// The tweening facility. Tweens run on game time, in the tween phase of a
// frame; a tween whose target object is gone ends without completing.
// Default easing is sine ease-out. Start values are taken when a tween is
// made; it first moves on the next Step. Callbacks may make or kill tweens;
// tweens made during a Step (or a CompleteAll) wait for the next Step.
class TweenManager {
 public:
  TweenHandle Move(SceneObject& target, Vec3 to, float duration);
  TweenHandle MoveY(SceneObject& target, float to, float duration);
  TweenHandle Scale(SceneObject& target, Vec3 to, float duration);
  // Shakes the scale around its value and back: vibrato oscillations that
  // fade out; elasticity 0 … 1 sets how far it swings back past the start.
  // The ease bends its time line like any other tween's.
  TweenHandle PunchScale(SceneObject& target, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);
  // colored must be a behaviour of target (or of an object that lives with it).
  TweenHandle Color(SceneObject& target, Colored& colored, Rgba to, float duration);
  // The same for a colour known to be a behaviour, without asking at run time.
  template <class T>
    requires std::is_base_of_v<Behaviour, T> && std::is_base_of_v<Colored, T>
  TweenHandle Color(SceneObject& target, T& colored, Rgba to, float duration) {
    return Color(target, colored, static_cast<Behaviour&>(colored).LifetimeToken(), to, duration);
  }
  // A free value, from → to, handed to apply on every update.
  TweenHandle Value(SceneObject& target, float from, float to, float duration,
                    std::function<void(float)> apply);

  // Each answers how many live tweens of target it changed. Endless tweens
  // are killed even when asked to complete.
  int Kill(const SceneObject& target, bool complete = false);
  int Pause(const SceneObject& target);
  int Play(const SceneObject& target);
  // Brings every live tween, paused ones too, to its end (completion
  // callbacks run) and stops it; endless tweens are only stopped. Answers how
  // many it stopped.
  int CompleteAll();
  void KillAll();

  void Step(float gameDelta);
  size_t ActiveCount() const;
  size_t CountFor(const SceneObject& target) const;

 private:
  TweenHandle Color(SceneObject& target, Colored& colored, std::shared_ptr<const bool> alive,
                    Rgba to, float duration);
  TweenState& Add(SceneObject& target, float duration, TweenState::Kind kind);
  TweenHandle Handle() const { return TweenHandle(tweens_.back()); }
  void Prune();
  void Recycle(std::shared_ptr<TweenState> state);
  std::vector<std::shared_ptr<TweenState>> tweens_;
  // Finished states kept for new tweens: a piece's move makes two, and a
  // pass of the opponent moves dozens of pieces.
  std::vector<std::shared_ptr<TweenState>> spare_;
};

}  // namespace eg
