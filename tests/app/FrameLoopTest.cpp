// The one frame loop of fixed-step and live runs, on a driver that records
// what it is asked: what every backend can rely on.
#include "app/FrameLoop.h"

#include <gtest/gtest.h>

#include <cmath>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/ReplayKeeper.h"
#include "app/StateDump.h"
#include "engine/FrameDriver.h"
#include "scenes/GameScenes.h"
#include "support/TestGame.h"

namespace eg {
namespace {

class RecordingDriver : public FrameDriver {
 public:
  int quitAfter = -1;  // frames until the player closes the window; -1 never
  bool canSave = false;
  bool saves = true;
  bool likeAPage = false;  // keeps the live frames for the test to call, as a page's animation frames do
  std::chrono::microseconds pause{0};  // each frame takes this long at least

  void StepFrame(Engine& engine, double dt) override {
    steps.push_back(dt);
    engine.Frame(dt);
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
  }
  bool HasScreen() const override { return false; }
  bool QuitSeen() const override { return quitAfter >= 0 && int(steps.size()) >= quitAfter; }
  bool CanSaveScreenshot() const override { return canSave; }
  bool SaveScreenshot(const std::string& path) override {
    saved.push_back(path);
    return saves;
  }

  void EachFrame(const std::function<bool()>& frame) override {
    if (likeAPage) pageFrame = frame;
    else FrameDriver::EachFrame(frame);
  }

  std::vector<double> steps;
  std::vector<std::string> saved;
  std::function<bool()> pageFrame;
};

class FrameLoopTest : public ::testing::Test {
 protected:
  int Run(const std::vector<std::string>& args) {
    std::string error;
    const auto options = CommandLine::Parse(args, error);
    EXPECT_TRUE(options) << error;
    if (!options) return -1;
    StateDump dump(game.engine(), &game.sounds());
    return FrameLoop(game.engine(), driver, dump, *options, out, err).Run();
  }
  // A loop for a live run of the command line.
  FrameLoop& Live(const std::vector<std::string>& args) {
    std::string error;
    options = CommandLine::Parse(args, error);
    EXPECT_TRUE(options) << error;
    dump.emplace(game.engine(), &game.sounds());
    return loop.emplace(game.engine(), driver, *dump, *options, out, err);
  }
  std::string Script(const std::string& text) {
    const auto path = game.dataDir() / "script.txt";
    std::ofstream(path) << text;
    return path.string();
  }

  TestGame game;
  RecordingDriver driver;
  std::ostringstream out, err;
  std::optional<CommandLine> options;
  std::optional<StateDump> dump;
  std::optional<FrameLoop> loop;
};

TEST_F(FrameLoopTest, TheScriptsFramesAndThenTheAskedOnesGoToTheDriverAtTheStep) {
  EXPECT_EQ(Run({"--script", Script("frames 3\n"), "--frames", "4", "--step", "0.05"}), 0);
  // Three frames from the script and four from --frames make seven steps of 0.05.
  EXPECT_EQ(driver.steps, std::vector<double>(7, 0.05));
  EXPECT_EQ(game.engine().time.frameCount, int64_t(7));
}

TEST_F(FrameLoopTest, ThePlayerClosingTheWindowEndsTheFrames) {
  driver.quitAfter = 2;
  EXPECT_EQ(Run({"--frames", "10"}), 0);
  EXPECT_EQ(driver.steps.size(), 2u);
}

TEST_F(FrameLoopTest, AScriptThatCannotRunStopsBeforeAnyFrameAsked) {
  // With saving possible, the empty saved list below can be put down to the script's failure and
  // not to a driver without a screen.
  driver.canSave = true;
  EXPECT_EQ(Run({"--script", Script("fly to the moon\n"), "--frames", "5", "--screenshot", "x.png"}), 2);
  EXPECT_TRUE(driver.steps.empty());
  EXPECT_TRUE(driver.saved.empty());
  EXPECT_NE(err.str().find("fly"), std::string::npos) << err.str();
}

TEST_F(FrameLoopTest, TheScreenshotIsSavedWhereTheDriverDrawsAndSkippedWhereNot) {
  struct Case {
    const char* name;
    bool canSave, saves;
    int exitCode;
    size_t attempts;
  };
  for (const Case& c : {Case{"no screen to save", false, true, 0, 0}, Case{"saved", true, true, 0, 1},
                        Case{"cannot be written", true, false, 1, 1}}) {
    SCOPED_TRACE(c.name);
    // The fixture lives through all three cases, so the driver's logs and the error text start
    // afresh in each; otherwise attempts and messages would add up.
    driver = RecordingDriver{};
    driver.canSave = c.canSave;
    driver.saves = c.saves;
    err.str("");
    EXPECT_EQ(Run({"--frames", "1", "--screenshot", "shot.png"}), c.exitCode);
    EXPECT_EQ(driver.saved.size(), c.attempts);
    // The message must appear exactly when the exit code is 1: a skipped screenshot is neither an
    // error nor reported as this one.
    EXPECT_EQ(err.str().find("cannot save shot.png") != std::string::npos, c.exitCode == 1) << err.str();
  }
}

TEST_F(FrameLoopTest, TheBuiltInPlayerEndsWithItsSummaryLine) {
  game.engine().LoadSceneNow(GameScenes::kMenu);
  EXPECT_EQ(Run({"--autoplay", "--frames", "30"}), 0);
  EXPECT_EQ(out.str().rfind("autoplay score=", 0), 0u) << out.str();
  EXPECT_EQ(driver.steps.size(), 30u);
}

// Each step a whole number of ticks, what is left carried to the next, so
// that the steps add up to the real time within a tick.
TEST_F(FrameLoopTest, ALiveRunStepsOnTheClockUntilThePlayerClosesTheWindow) {
  driver.quitAfter = 3;
  driver.pause = std::chrono::microseconds(1234);
  const auto start = std::chrono::steady_clock::now();
  Live({}).Play();
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(driver.steps.size(), 3u);
  double sum = 0;
  for (const double dt : driver.steps) {
    EXPECT_GE(dt, 0);
    EXPECT_LE(dt, FrameLoop::kMaxDelta);
    // Whole ticks, as the replay keeps them; n / 10000 · 10000 may miss n
    // by a bit of the last place.
    const double ticks = dt * ReplayKeeper::kTicksPerSecond;
    EXPECT_NEAR(ticks, std::round(ticks), 1e-6) << dt;
    sum += dt;
  }
  EXPECT_LE(sum, real);
  // The first frame comes at once; each later one after a pause.
  EXPECT_GT(sum, 2 * 0.001234 - 1.0 / ReplayKeeper::kTicksPerSecond);
}

// As the page calls them from its animation frames.
TEST_F(FrameLoopTest, ALiveFrameTakesTheTimeSinceTheLastAtMostATenthAndSaysWhenTheRunIsOver) {
  driver.likeAPage = true;
  Live({}).Play();
  ASSERT_TRUE(driver.pageFrame);
  EXPECT_TRUE(driver.steps.empty()) << "the page calls the first frame";
  EXPECT_TRUE(driver.pageFrame());
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_TRUE(driver.pageFrame());
  ASSERT_EQ(driver.steps.size(), 2u);
  EXPECT_EQ(driver.steps[1], FrameLoop::kMaxDelta) << "a stall does not jump the game on";
  game.engine().Quit();
  EXPECT_FALSE(driver.pageFrame());
  EXPECT_EQ(driver.steps.size(), 2u) << "no frame once the engine quits";
}

}  // namespace
}  // namespace eg
