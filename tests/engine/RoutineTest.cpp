/*
 * Checks when the routines of a behaviour resume and what ends them early. The fixture loads a
 * scene with one Runner and advances the engine in frames of a sixtieth of a second. Runner's
 * coroutines append to steps as they go, so comparing steps after a known number of frames shows
 * which waits have ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace eg {
namespace {

class Runner : public Behaviour {
 public:
  std::vector<std::string> steps;

  Routine Steps() {
    steps.push_back("first");
    co_await NextFrame{};
    steps.push_back("second");
    co_await NextFrame{};
    steps.push_back("third");
  }
  Routine WaitGame(double seconds) {
    co_await WaitGameSeconds{seconds};
    steps.push_back("game");
  }
  Routine WaitReal(double seconds) {
    co_await WaitRealSeconds{seconds};
    steps.push_back("real");
  }
  Routine StopsItself() {
    steps.push_back("before");
    // The body is still running at this point, so it carries on to the co_await below and is not
    // resumed from there.
    StopRoutines();
    co_await NextFrame{};
    steps.push_back("after");  // must never run
  }
  Routine Ticker() {
    for (;;) {
      steps.push_back("tick@" + std::to_string(GetEngine().time.frameCount));
      co_await WaitRealSeconds{0.1};
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  Runner* runner = nullptr;

  void SetUp() override {
    // The builder runs inside LoadSceneNow, so runner is set by the time SetUp returns. The scene
    // owns the Runner; this is just a pointer to it.
    engine.RegisterScene(
        "T", [this](Scene& s) { runner = &s.CreateObject("r").AddBehaviour<Runner>(); });
    engine.LoadSceneNow("T");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
};

TEST_F(RoutineTest, TheFirstStepRunsAtOnceAndEachNextFrameWaitsOneFrame) {
  runner->StartRoutine(runner->Steps());
  EXPECT_EQ(runner->steps, std::vector<std::string>{"first"});
  Frames(1);
  EXPECT_EQ(runner->steps.back(), "second");
  Frames(1);
  EXPECT_EQ(runner->steps.back(), "third");
  EXPECT_EQ(runner->RunningRoutines(), 0u);
}

TEST_F(RoutineTest, ATenthOfASecondAtSixtyFramesASecondTakesExactlySixFrames) {
  runner->StartRoutine(runner->Ticker());
  Frames(12);
  // A wait of 0.1 s is 6 frames of 1/60 s. Neither number is exact in binary, so a small rounding
  // error must not push the tick to frame 7.
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"tick@0", "tick@6", "tick@12"}));
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
  engine.time.timeScale = 0;
  runner->StartRoutine(runner->WaitGame(0.5));
  runner->StartRoutine(runner->WaitReal(0.5));
  Frames(60);
  EXPECT_EQ(runner->steps, std::vector<std::string>{"real"});
  engine.time.timeScale = 1;
  // The 60 frames at scale zero added nothing to the wait, so its 0.5 s still needs 30 frames from
  // here: 29 are too few, one more is enough.
  Frames(29);
  EXPECT_EQ(runner->steps.size(), 1u);
  Frames(1);
  EXPECT_EQ(runner->steps.back(), "game");
}

TEST_F(RoutineTest, StoppingFromInsideARoutineEndsItAtItsNextWait) {
  runner->StartRoutine(runner->StopsItself());
  Frames(3);
  EXPECT_EQ(runner->steps, std::vector<std::string>{"before"});
  EXPECT_EQ(runner->RunningRoutines(), 0u);
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineOfThatBehaviourOnly) {
  Runner& other = engine.ActiveScene()->CreateObject("o").AddBehaviour<Runner>();
  runner->StartRoutine(runner->Ticker());
  runner->StartRoutine(runner->Ticker());
  other.StartRoutine(other.Ticker());
  runner->StopRoutines();
  Frames(7);
  // Both ticks were written by StartRoutine itself, one per routine, before the stop. The other
  // runner also has two, but from one routine, at frames 0 and 6.
  EXPECT_EQ(runner->steps.size(), 2u);
  EXPECT_EQ(other.steps.size(), 2u);
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
  runner->StartRoutine(runner->Ticker());
  engine.ActiveScene()->Destroy(runner->Object());
  Frames(20);  // a routine of a freed behaviour would crash under ASan
  EXPECT_EQ(engine.routines.Count(), 0u);
}

}  // namespace
}  // namespace eg
