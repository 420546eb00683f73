// The replay viewer in an offscreen window: it plays at its speeds, stands
// still when paused, steps one frame, seeks, and draws the game under its
// controls.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ReplayGame.h"
#include "app/ReplayViewer.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/Engine.h"
#include "engine/FileRead.h"
#include "engine/ReplayReader.h"
#include "support/ScratchFolder.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

// Records one real game with the built binary, then lets each test play that file in a viewer of
// its own. The folder and the file's path are shared by the suite; the viewers and replays are
// not.
class ReplayViewerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // No screen, no sound card, no GL driver (which leaks under the sanitizers).
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Set before the command below, because the game it starts inherits this environment. The
    // final 1 replaces a value that is already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    folder_ = new test::ScratchFolder("replay-viewer");
    const fs::path script = folder_->Path() / "run.txt";
    // The waits add up to 9.5 seconds, which leaves enough recording for the eight seconds played
    // at top speed and for the seek to second 6.
    std::ofstream(script) << "load Game\nwait 0.5\nclick StartGameButton\nwait 1\n"
                             "drag world 4 1 4 2\nwait 8\n";
    // The single quotes keep a path with spaces as one argument in the shell.
    const std::string command = std::string(EG_BINARY) + " --seed 5 --window 360x780 --data-dir '" +
                                (folder_->Path() / "data").string() + "' --script '" + script.string() +
                                "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The replay is found by its extension, so the test need not know what name the game gave it.
    for (const auto& entry : fs::directory_iterator(folder_->Path() / "data" / "replays"))
      if (entry.path().extension() == ".egr") file_ = new fs::path(entry.path());
  }
  static void TearDownTestSuite() {
    delete file_;
    delete folder_;
  }
  // If the setup stopped early or found no replay, file_ is still null and each test fails here
  // before its body reads the file.
  void SetUp() override { ASSERT_NE(file_, nullptr); }

  static std::shared_ptr<const Replay> Read() {
    std::string why;
    return std::make_shared<const Replay>(
        *ReplayReader::Read(*FileRead::Of(file_->string(), 1 << 24).text, why));
  }
  // `frames` frames of the window at 1/60 s.
  static CommandLine Frames(long frames, const std::string& screenshot = "") {
    CommandLine options;
    options.frames = frames;
    options.screenshot = screenshot;
    return options;
  }
  static std::unique_ptr<Backend> Window() {
    SdlOptions options;
    // The same size as the window the run was recorded in.
    options.windowWidth = 360;
    options.windowHeight = 780;
    return std::make_unique<SdlBackend>(options);
  }
  // Real seconds of the replay played so far.
  static double Played(ReplayViewer& viewer) { return viewer.Frame() / 60.0; }

  static test::ScratchFolder* folder_;
  static fs::path* file_;
};

test::ScratchFolder* ReplayViewerTest::folder_ = nullptr;
fs::path* ReplayViewerTest::file_ = nullptr;

TEST_F(ReplayViewerTest, ItPlaysAtItsSpeedsAndStandsStillWhenPaused) {
  // One step of speed doubles or halves the pace: +1 plays 2 seconds and -2 plays 0.25. The
  // changes of 9 go past the ends and are held at 8 times and a quarter.
  const struct {
    int speedChange;
    bool paused;
    double seconds;  // of the replay, after one second of the window
  } cases[] = {{0, false, 1}, {1, false, 2}, {-2, false, 0.25}, {-9, false, 0.25}, {9, false, 8}, {0, true, 0}};
  for (const auto& c : cases) {
    // A new viewer for each case, so neither speed nor position carries over.
    ReplayViewer viewer(Read(), 0);
    viewer.ChangeSpeed(c.speedChange);
    if (c.paused) viewer.PlayOrPause();
    std::ostringstream err;
    // Sixty frames at 1/60 s make the one second of the window. The check after it allows a frame
    // and a half of the recording either way.
    ASSERT_EQ(viewer.Run(Frames(60), Window(), err), 0) << err.str();
    // The recording's steps are the script's 1/60 s.
    EXPECT_NEAR(Played(viewer), c.seconds, 1.5 / 60) << "speed change " << c.speedChange;
  }
}

TEST_F(ReplayViewerTest, ItStepsAFrameAndSeeksBothWays) {
  ReplayViewer viewer(Read(), 0);
  // A viewer starts out playing, so this first call pauses it. Stepping must then move one frame
  // at a time and leave it paused.
  viewer.PlayOrPause();
  for (int i = 0; i < 3; ++i) viewer.StepFrame();
  EXPECT_EQ(viewer.Frame(), 3u);
  EXPECT_FALSE(viewer.Playing());
  // Second 6 is frame 360, and one frame either side is accepted. The next seek goes back to frame
  // 120.
  viewer.SeekToSeconds(6);
  EXPECT_NEAR(Played(viewer), 6, 1.0 / 60);
  viewer.SeekToSeconds(2);
  EXPECT_NEAR(Played(viewer), 2, 1.0 / 60);
  viewer.Key("End");
  // The end is the frame count itself, one past the last frame's index.
  EXPECT_EQ(viewer.Frame(), Read()->frames);
  viewer.Key("Home");
  EXPECT_EQ(viewer.Frame(), 0u);
}

TEST_F(ReplayViewerTest, ItDrawsTheGameUnderItsControls) {
  const fs::path png = folder_->Path() / "viewer.png";
  ReplayViewer viewer(Read(), 0);
  viewer.SeekToSeconds(3);
  std::ostringstream err;
  ASSERT_EQ(viewer.Run(Frames(2, png.string()), Window(), err), 0) << err.str();
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_EQ(shot->w, 360);
  // Sums red, green and blue to a value from 0 to 765 and leaves alpha out. The limit of 150 below
  // is therefore an average of 50 a channel.
  const auto at = [shot](int x, int y) {
    const auto* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
    return int(p[0]) + p[1] + p[2];
  };
  // The board in the middle is drawn (its tiles are far from black) and
  // the controls' panel fills the bottom strip.
  EXPECT_GT(at(shot->w / 2, shot->h / 2), 150);
  EXPECT_LT(at(4, shot->h - 4), 150);
  SDL_FreeSurface(shot);
}

TEST_F(ReplayViewerTest, ItStartsAtTheRunAskedForAndNamesOneItDoesNotHave) {
  const std::shared_ptr<const Replay> replay = Read();
  // With a single run in the recording, 2 is the first number that must be refused. The option
  // counts from 1 while the vector counts from 0, so run 1 is runs[0].
  ASSERT_EQ(replay->runs.size(), 1u);
  CommandLine options = Frames(1);
  options.replay = file_->string();
  options.replayRun = 2;
  std::ostringstream err;
  EXPECT_EQ(ReplayViewer::Show(options, Window(), err), 1);
  EXPECT_EQ(err.str(), "endless-gambit: " + file_->string() + " has 1 runs, not 2\n");
  options.replayRun = 1;
  // Empties the stream, so that the refusal above is not printed as the reason if the next call
  // fails.
  err.str("");
  EXPECT_EQ(ReplayViewer::Show(options, Window(), err), 0) << err.str();
  // The second argument is the frame to start on, and the viewer stands there before it is run.
  ReplayViewer atRun(replay, replay->runs[0].startFrame);
  EXPECT_EQ(atRun.Frame(), replay->runs[0].startFrame);
}

TEST(ReplayViewerShow, AFileThatCannotBePlayedGetsOneLine) {
  test::ScratchFolder folder("replay-viewer-bad");
  const fs::path bad = folder.Path() / "bad.egr";
  // The space after \x01 ends the escape; a hex digit in its place would be read as part of it.
  std::ofstream(bad) << "EGRP\x01 and then nothing of a header";
  CommandLine options;
  options.replay = bad.string();
  std::ostringstream err;
  EXPECT_EQ(ReplayViewer::Show(options, std::make_unique<SdlBackend>(), err), 1);
  // The whole output is compared, so a second line or a missing newline fails too.
  EXPECT_EQ(err.str(), "endless-gambit: " + bad.string() + " cannot be played: its header is cut short\n");
}

}  // namespace
}  // namespace eg
