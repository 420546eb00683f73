/*
 * Checks how tweens change values over time: easing, loops, pausing, killing, completing, and what
 * callbacks may do to the tweens being stepped. Tests make a tween through the engine's manager,
 * mostly move time on with Step in chosen amounts, and compare the target with the value worked
 * out by hand. Engine::Frame is used where the time scale matters. The fixture's value, updates
 * and completions are written from tween callbacks, so they show which calls were made and how
 * often.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/WorldSprite.h"

namespace {

using eg::Ease;
using eg::LoopType;
using eg::Vec3;

class TweenTest : public ::testing::Test {
 protected:
  // A linear 0 → 10 value tween on obj, written to value.
  eg::TweenHandle Counter(float duration = 1) {
    // The ease is set because the default one is curved. With a linear ease the expected value is
    // simply 10 × elapsed time / duration.
    return tweens.Value(obj, 0, 10, duration, [this](float v) { value = v; }).SetEase(Ease::Linear);
  }

  eg::Engine engine;
  // Needs engine, and the members below need the scene or the engine in turn, so the declaration
  // order matters.
  eg::Scene scene{engine, "T"};
  eg::TweenManager& tweens = engine.tweens;
  eg::SceneObject& obj = scene.CreateObject("a");
  eg::SceneObject& other = scene.CreateObject("b");
  // Lies outside the 0 to 10 of Counter, so -1 means that no tween has written yet.
  float value = -1;
  int updates = 0;
  int completions = 0;
};

void ExpectVecNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TweenTest, MoveFollowsItsEaseAndLandsExactlyOnTarget) {
  const Vec3 from{0.1f, 2, 0};
  const Vec3 to{0.3f, -3.7f, 1};
  obj.SetPosition(from);
  auto h = tweens.Move(obj, to, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
  EXPECT_EQ(obj.Position(), from);  // nothing moves before the first Step

  for (int i = 1; i <= 3; ++i) {
    tweens.Step(0.25f);
    // For i = 1, 2, 3 this is about 0.38, 0.71 and 0.92 of the way.
    float e = float(std::sin(i * 0.25 * std::numbers::pi / 2));  // the default OutSine
    ExpectVecNear(obj.Position(), from + (to - from) * e);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(completions, 0);
  }
  tweens.Step(0.25f);
  // Equal and not just near: from + (to - from) may round to a neighbouring float, so the last
  // step has to set the target itself.
  EXPECT_EQ(obj.Position(), to);
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);

  tweens.Step(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates, 4);
}

TEST_F(TweenTest, MoveYLeavesXAndZToOthers) {
  obj.SetPosition({1, 0, 2});
  tweens.MoveY(obj, 5, 1).SetEase(Ease::Linear);
  tweens.Step(0.5f);
  // Something else changes x and z half way. A tween that wrote the whole vector would put them
  // back to 1 and 2.
  obj.SetPosition({7, obj.Position().y, -3});
  tweens.Step(0.5f);
  EXPECT_EQ(obj.Position(), Vec3(7, 5, -3));
}

TEST_F(TweenTest, ColorBlendsToTheTargetColour) {
  auto& sprite = obj.AddBehaviour<eg::WorldSprite>();
  sprite.color = {1, 1, 1, 0.2f};
  const eg::Rgba to{0.3f, 0.1f, 0.7f, 0.9f};
  tweens.Color(obj, sprite, to, 2).SetEase(Ease::Linear);
  tweens.Step(1);
  // Half way, red is 1 - 0.7 / 2 = 0.65 and alpha is 0.2 + 0.7 / 2 = 0.55.
  EXPECT_NEAR(sprite.color.r, 0.65f, 1e-6);
  EXPECT_NEAR(sprite.color.a, 0.55f, 1e-6);
  tweens.Step(1);
  EXPECT_EQ(sprite.color, to);
}

TEST_F(TweenTest, FloatStepsThatFallAHairShortStillFinishOnTime) {
  Counter(0.3f).OnComplete([&] { ++completions; });
  for (int i = 0; i < 3; ++i) tweens.Step(0.1f);  // 3 × 0.1f is just under 0.3f
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, YoyoScaleGoesThereAndBackInTwiceTheDuration) {
  tweens.Scale(obj, {0.85f, 0.85f, 0.85f}, 0.5f)
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([&] { ++completions; });
  tweens.Step(0.25f);
  // Half way through the first loop the default ease is at sin(π/4), about 0.707, so the scale is
  // about 0.894.
  EXPECT_NEAR(obj.LocalScale().x, 1 - 0.15 * std::sin(std::numbers::pi / 4), 1e-5);
  tweens.Step(0.25f);
  EXPECT_NEAR(obj.LocalScale().x, 0.85f, 1e-6);
  tweens.Step(0.125f);
  // Backwards is the forward curve mirrored in time: at 1/4 of the way back
  // it shows the forward value at 3/4.
  EXPECT_NEAR(obj.LocalScale().x, 1 - 0.15 * std::sin(0.75 * std::numbers::pi / 2), 1e-5);
  // Brings the total to 0.999 s of the 1 s that two loops take, so completion must still be
  // waiting.
  tweens.Step(0.375f - 0.001f);
  EXPECT_EQ(completions, 0);
  tweens.Step(0.001f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(obj.LocalScale(), Vec3::One());
}

TEST_F(TweenTest, RestartLoopsCarryTheTimeLeftAtABoundary) {
  Counter(1).SetLoops(3, LoopType::Restart).OnComplete([&] { ++completions; });
  // The first loop uses 1 s, and the 0.5 s left over goes into the second, which then stands at 5.
  tweens.Step(1.5f);
  EXPECT_NEAR(value, 5, 1e-5);
  tweens.Step(1.25f);  // into the third loop by 0.75
  EXPECT_NEAR(value, 7.5, 1e-5);
  EXPECT_EQ(completions, 0);
  tweens.Step(5);  // time past the last loop is dropped
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessYoyoKeepsTurningAround) {
  auto h = Counter(1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
  tweens.Step(2.25f);  // third loop, forwards
  EXPECT_NEAR(value, 2.5, 1e-5);
  tweens.Step(1);  // fourth loop, backwards
  EXPECT_NEAR(value, 7.5, 1e-5);
  // The total is 1003.75 s, so 1003 loops are done and the next runs backwards: 10 × (1 - 0.75) =
  // 2.5. The tolerance is wider because a float has fewer digits left for the fraction at this
  // size.
  tweens.Step(1000.5f);  // an even number of loops on
  EXPECT_NEAR(value, 2.5, 1e-3);
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, PunchScaleSwingsAroundTheStartAndSettlesOnIt) {
  struct Case {
    // 1 lets the punch swing past the start to the other side; 0 keeps it on the side it was
    // punched to.
    float elasticity;
    bool swingsBelow;
  };
  for (Case c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.elasticity);
    const Vec3 start{2, 2, 1};
    obj.SetLocalScale(start);
    tweens.PunchScale(obj, {0.5f, 0.5f, 0}, 1, 5, c.elasticity)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completions; });
    // rising shares the declaration and so is a float used as a flag, 1 or 0. It starts as true
    // because the punch goes upwards first.
    float high = start.x, low = start.x, previous = start.x, rising = true;
    int peaks = 0;
    // 999 steps of 1 ms end just short of the 1 s duration; the separate step after the loop is
    // the one that finishes the tween.
    for (int i = 0; i < 999; ++i) {
      tweens.Step(0.001f);
      float x = obj.LocalScale().x;
      EXPECT_EQ(obj.LocalScale().z, 1);
      // Counts the first fall after a rise. Further falls do not count until x has climbed again.
      if (rising && x < previous) ++peaks;
      rising = x >= previous;
      high = std::max(high, x);
      low = std::min(low, x);
      previous = x;
    }
    EXPECT_GT(high, start.x + 0.3f);
    EXPECT_EQ(peaks, 5);  // one per vibrato
    if (c.swingsBelow) {
      EXPECT_LT(low, start.x - 0.2f);
    } else {
      EXPECT_GE(low, start.x - 1e-6f);
    }
    EXPECT_EQ(completions, 0);
    tweens.Step(0.001f);
    EXPECT_EQ(obj.LocalScale(), start);
    EXPECT_EQ(completions, 1);
    completions = 0;
  }
}

TEST_F(TweenTest, TimeScaleDrivesTweensThroughTheFrame) {
  Counter(1).OnUpdate([&] { ++updates; });
  engine.time.timeScale = 0;
  for (int i = 0; i < 10; ++i) engine.Frame(0.1);
  EXPECT_EQ(value, -1);  // never updated
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(tweens.ActiveCount(), 1u);

  engine.time.timeScale = 0.5f;
  // One second at half scale is 0.5 s of tween time, so the value is 5. The 0.5 s at full scale
  // below then completes it.
  engine.Frame(1);
  EXPECT_NEAR(value, 5, 1e-5);
  engine.time.timeScale = 1;
  engine.Frame(0.5);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillStopsOrCompletesTheTweensOfOneTarget) {
  struct Case {
    bool viaHandle;
    bool complete;
  };
  for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.viaHandle) + std::to_string(c.complete));
    // The four cases share one fixture, so this and the resets below give them the same start.
    tweens.KillAll();
    completions = 0;
    obj.SetLocalScale(Vec3::One());
    other.SetPosition({});
    auto h = Counter(1).OnComplete([&] { ++completions; });
    tweens.Scale(obj, {3, 3, 3}, 1).SetEase(Ease::Linear);
    tweens.Move(other, {4, 0, 0}, 1).SetEase(Ease::Linear);
    tweens.Step(0.5f);

    if (c.viaHandle) {
      h.Kill(c.complete);
      // The handle reaches its own tween alone; the Scale on the same object goes on.
      EXPECT_EQ(tweens.CountFor(obj), 1u);
    } else {
      EXPECT_EQ(tweens.Kill(obj, c.complete), 2);
      EXPECT_EQ(tweens.CountFor(obj), 0u);
      // Half way from 1 to 3 is 2, and a plain kill leaves the object there, while completing
      // takes it to the target.
      EXPECT_EQ(obj.LocalScale(), c.complete ? Vec3(3, 3, 3) : Vec3(2, 2, 2));
    }
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(value, c.complete ? 10 : 5);
    EXPECT_EQ(completions, c.complete ? 1 : 0);

    tweens.Step(1);
    EXPECT_EQ(value, c.complete ? 10 : 5);
    EXPECT_EQ(completions, c.complete ? 1 : 0);
    EXPECT_EQ(other.Position(), Vec3(4, 0, 0));  // the other object's tween ran on
  }
}

TEST_F(TweenTest, KillCountsOnlyLiveTweens) {
  Counter(1);
  EXPECT_EQ(tweens.Kill(obj), 1);
  // The killed tween stops counting at once, with no Step in between, and asking for completion
  // does not bring it back.
  EXPECT_EQ(tweens.Kill(obj, true), 0);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
  auto h = Counter(1).OnUpdate([&] { ++updates; });
  tweens.Step(0.25f);
  // The result counts the tweens whose state changed, so a second call gives 0.
  EXPECT_EQ(tweens.Pause(obj), 1);
  EXPECT_EQ(tweens.Pause(obj), 0);  // already paused
  tweens.Step(0.5f);
  EXPECT_NEAR(value, 2.5, 1e-5);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(h.IsActive());
  // A paused tween is still live: it counts for its object and its handle stays active.
  EXPECT_EQ(tweens.CountFor(obj), 1u);

  EXPECT_EQ(tweens.Play(obj), 1);
  tweens.Step(0.5f);
  // 0.25 s before the pause and 0.5 s after it make 0.75 s. The 0.5 s stepped during the pause is
  // not caught up on.
  EXPECT_NEAR(value, 7.5, 1e-5);
}

TEST_F(TweenTest, CompleteAllEndsOnTheLastLoopsValue) {
  struct Case {
    int loops;
    LoopType type;
    float end;
  };
  // A yoyo ends at 0 after an even number of loops and at 10 after an odd one; restart loops end
  // at 10.
  const Case cases[] = {{1, LoopType::Restart, 10}, {2, LoopType::Restart, 10},
                        {2, LoopType::Yoyo, 0},     {3, LoopType::Yoyo, 10},
                        {4, LoopType::Yoyo, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loops) + " loops, type " + std::to_string(int(c.type)));
    completions = 0;
    Counter(1).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    tweens.Step(0.3f);  // still in the first loop: the jump goes past the rest
    EXPECT_EQ(tweens.CompleteAll(), 1);
    EXPECT_EQ(value, c.end);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST_F(TweenTest, CompleteAllTakesPausedTweensAndOnlyStopsEndlessOnes) {
  int endlessCompletions = 0;
  Counter(1).OnComplete([&] { ++completions; });
  tweens.Pause(obj);
  tweens.Scale(other, {2, 2, 2}, 1).SetLoops(-1).OnComplete([&] { ++endlessCompletions; });
  tweens.Step(0.5f);
  Vec3 endlessScale = other.LocalScale();

  // Counts both tweens: the paused one that was completed and the endless one that was stopped.
  EXPECT_EQ(tweens.CompleteAll(), 2);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(endlessCompletions, 0);
  // An endless tween has no last value to jump to, so the scale stays where the step left it.
  EXPECT_EQ(other.LocalScale(), endlessScale);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroOrNegativeDurationCompletesOnTheNextStep) {
  for (float duration : {0.f, -1.f}) {
    SCOPED_TRACE(duration);
    value = -1;
    completions = 0;
    Counter(duration).OnComplete([&] { ++completions; });
    // Even with no time to run, the tween leaves the value alone until it is stepped.
    EXPECT_EQ(value, -1);
    tweens.Step(1 / 60.f);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST_F(TweenTest, ACallbackCanKillItsOwnTween) {
  eg::TweenHandle h = Counter(1);
  // The callback captures h by reference, so h must live for as long as the tween can still call
  // it.
  h.OnUpdate([&] {
     if (++updates == 2) h.Kill();
   }).OnComplete([&] { ++completions; });
  for (int i = 0; i < 8; ++i) tweens.Step(0.25f);
  EXPECT_EQ(updates, 2);
  // The value is written before OnUpdate runs, so the kill in the second update leaves the value
  // of 0.5 s standing.
  EXPECT_NEAR(value, 5, 1e-5);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ACallbackCanCompleteItsOwnTween) {
  eg::TweenHandle h = Counter(1);
  h.OnUpdate([&] {
     ++updates;
     // The jump to the end calls OnUpdate again from inside this call. The nested Kill(true) must
     // then do nothing, or the two would call each other without end.
     h.Kill(true);
   }).OnComplete([&] { ++completions; });
  tweens.Step(0.25f);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(updates, 2);  // its own step, then the jump to the end
  EXPECT_EQ(completions, 1);
  tweens.Step(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ACallbackCanKillTheRestOfItsTargetsTweens) {
  Counter(1).OnUpdate([&] { tweens.Kill(obj); });
  // Its turn in the step comes after the counter's, so the kill has to reach a tween that this
  // step has not yet touched.
  tweens.Scale(obj, {3, 3, 3}, 1);  // after the counter in the list
  tweens.Step(0.5f);
  EXPECT_EQ(obj.LocalScale(), Vec3::One());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenMadeByACallbackStartsOnTheNextStep) {
  float second = -1;
  Counter(1).OnComplete([&] {
    tweens.Value(other, 0, 1, 1, [&](float v) { second = v; }).SetEase(Ease::Linear);
  });
  tweens.Step(1.5f);  // the leftover half second is dropped
  EXPECT_EQ(value, 10);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  tweens.Step(0.25f);
  EXPECT_NEAR(second, 0.25f, 1e-6);
}

TEST_F(TweenTest, ATweenWhoseTargetIsGoneIsDroppedSilently) {
  auto& sprite = obj.AddBehaviour<eg::WorldSprite>();
  // This tween writes to a sprite that goes together with obj, so a step after the freeing must
  // not run it.
  auto h = tweens.Color(obj, sprite, {0, 0, 0, 0}, 1)
               .OnUpdate([&] { ++updates; })
               .OnComplete([&] { ++completions; });
  tweens.Move(obj, {5, 5, 5}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
  tweens.Step(0.25f);
  EXPECT_EQ(updates, 2);

  scene.Destroy(obj);
  // No frame runs in this test, so the destroyed object is freed here by hand.
  scene.FlushDestroyed();
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  EXPECT_EQ(tweens.Kill(obj, true), 0);
  EXPECT_EQ(tweens.CompleteAll(), 0);
  tweens.Step(1);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completions, 0);
}

// Finished tweens are reused for new ones: a handle kept from the old one
// must neither see the new tween nor change it, and the new one starts clean.
TEST_F(TweenTest, AHandleFromAFinishedTweenLetsGoOfTheTweenThatReusesIt) {
  // Takes 3 × 0.5 = 1.5 s, so Step(2) finishes it. Its loops, yoyo and callback are settings that
  // would show if the next tween inherited them.
  auto old = Counter(0.5f).OnComplete([&] { ++completions; }).SetLoops(3, LoopType::Yoyo);
  tweens.Step(2);
  ASSERT_FALSE(old.IsActive());
  ASSERT_EQ(completions, 1);

  obj.SetPosition({0, 0, 0});
  auto fresh = tweens.Move(obj, {4, 0, 0}, 1).SetEase(Ease::Linear);
  EXPECT_FALSE(old.IsActive());
  // Had this reached the new tween, it would have jumped to its target and ended; the settings
  // below would have changed its curve, loops and callback.
  old.Kill(true);
  old.SetEase(Ease::InBounce).SetLoops(5).OnUpdate([&] { ++updates; });
  EXPECT_TRUE(fresh.IsActive());

  tweens.Step(0.5f);
  ExpectVecNear(obj.Position(), {2, 0, 0});  // linear, one loop, no callbacks
  tweens.Step(0.5f);
  EXPECT_EQ(obj.Position(), Vec3(4, 0, 0));
  EXPECT_FALSE(fresh.IsActive());
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(completions, 1);
}

TEST(TweenSceneChange, ACallbackThatReplacesTheSceneEndsItsTweensWithoutCompletion) {
  eg::Engine engine;
  engine.RegisterScene("S", [](eg::Scene& s) { s.CreateObject("piece"); });
  engine.LoadSceneNow("S");
  // Belongs to the first scene, so it must not be used once the callback has loaded S again, even
  // though the new scene has a piece as well.
  eg::SceneObject& piece = *engine.ActiveScene()->FindByName("piece");
  int completions = 0, otherUpdates = 0;
  // LoadSceneNow replaces the scene at once, in the middle of Step, so the manager comes back from
  // this callback with the targets of both tweens gone.
  engine.tweens.Move(piece, {1, 1, 1}, 1)
      .OnUpdate([&] { engine.LoadSceneNow("S"); })
      .OnComplete([&] { ++completions; });
  // Comes after the move in the step, so its target is gone before its turn.
  engine.tweens.Scale(piece, {2, 2, 2}, 1).OnUpdate([&] { ++otherUpdates; });
  engine.tweens.Step(1);  // the final step: OnComplete would follow OnUpdate
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(otherUpdates, 0);
  EXPECT_EQ(engine.tweens.ActiveCount(), 0u);
}

}  // namespace
