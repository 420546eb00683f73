// The run the window's and the page's runners share, on a backend that
// records what it is asked: opening, the art and the sound it is given,
// and which frames it runs, fixed-step or live.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/ShownGame.h"
#include "app/TemporaryFolder.h"
#include "draw/Backend.h"
#include "engine/Engine.h"
#include "engine/ScriptedDevice.h"
#include "image/GlyphSource.h"
#include "scenes/GameScenes.h"

namespace eg {
namespace {

// Hands out empty masks, so the game can ask for letters and text without a font.
class NoGlyphs : public GlyphSource {
 public:
  AlphaMask Glyph(char32_t, FontWeight, int) override { return {}; }
  AlphaMask Text(const std::string&, FontWeight, int) override { return {}; }
};

// What the test sees of the backend once the run has it.
struct Seen {
  bool opened = false;
  bool art = false;
  bool audio = false;
  bool device = false;
  std::vector<double> steps;
};

// Stands in for a window or a page. The run takes ownership of the backend, so what it records
// goes to a Seen the test owns, which must outlive it. Its counted steps are also its clock: they
// decide when it claims to have been closed.
class RecordingBackend : public Backend {
 public:
  RecordingBackend(Seen& seen, bool opens, bool screen, int liveFrames)
      : seen_(seen), opens_(opens), screen_(screen), liveFrames_(liveFrames) {}

  bool Open(Engine& engine, std::string& error) override {
    engine.screen = {540, 1170};
    seen_.opened = opens_;
    if (!opens_) error = "no canvas";
    return opens_;
  }
  GlyphSource& Glyphs() override { return glyphs_; }
  void UseArt(SpriteArtSource&) override { seen_.art = true; }
  void OpenAudio(const SoundBank&) override { seen_.audio = true; }
  // Reports no sound even after OpenAudio, which is why the test expects the console's line about
  // a missing audio device whenever the backend opened.
  bool AudioOpen() const override { return false; }
  std::unique_ptr<DeviceServices> MakeDevice() override {
    seen_.device = true;
    return std::make_unique<ScriptedDevice>();
  }
  void StepFrame(Engine& engine, double dt) override {
    // Recorded before the frame runs, so QuitSeen counts the frame in progress too.
    seen_.steps.push_back(dt);
    engine.Frame(dt);
  }
  void EachFrame(const std::function<bool()>& frame) override {
    // Counts on from the frames already stepped: after 3 fixed frames with 4 live ones allowed,
    // the close comes at 7 steps. With none allowed it is due at once.
    closeAt_ = int(seen_.steps.size()) + liveFrames_;
    FrameDriver::EachFrame(frame);
  }
  bool HasScreen() const override { return screen_; }
  // closeAt_ stays at -1 until the live loop begins, so the fixed frames before it never see a
  // quit.
  bool QuitSeen() const override { return closeAt_ >= 0 && int(seen_.steps.size()) >= closeAt_; }
  bool CanSaveScreenshot() const override { return false; }
  bool SaveScreenshot(const std::string&) override { return false; }

 private:
  Seen& seen_;
  bool opens_, screen_;
  int liveFrames_;
  int closeAt_ = -1;
  NoGlyphs glyphs_;
};

// One command line with the backend it meets and what must come of it. playsOn is passed to Run:
// with it, live frames follow the fixed ones that --frames asked for; without it, the run ends
// after them.
struct Case {
  const char* name;
  std::vector<std::string> args;
  bool opens = true, screen = true, playsOn = false;
  int exitCode = 0;
  size_t fixedFrames = 0, liveFrames = 0;
  const char* said = "";  // on the console, besides the sound's line
};

TEST(ShownGame, TheRunOpensTheBackendThenRunsWhatTheCommandLineAsksFixedThenLive) {
  const double fixed = 1.0 / 60;
  const std::vector<Case> cases = {
      {"a player's run", {}, true, true, false, 0, 0, 4, ""},
      {"frames only", {"--frames", "3"}, true, true, false, 0, 3, 0, ""},
      {"a page plays on after them", {"--frames", "3"}, true, true, true, 0, 3, 4, ""},
      {"nobody can see it", {}, true, false, false, 1, 0, 0, "no display found"},
      {"a bad script ends it all the same",
       {"--script", "/no/such/script"},
       true,
       true,
       true,
       2,
       0,
       0,
       ""},
      {"it cannot open",
       {"--frames", "3"},
       false,
       true,
       false,
       1,
       0,
       0,
       "cannot open it here: no canvas"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const std::optional<CommandLine> options = CommandLine::Parse(c.args, error);
    ASSERT_TRUE(options) << error;
    TemporaryFolder data("eg-shown-");
    std::ostringstream out, err;
    Seen seen;
    int code = -1;
    {
      // The game lives in this inner block because its active scene can be asked only while it
      // exists. The records and the console text are declared outside and read after it has gone.
      ShownGame game(*options, out, err);
      code =
          game.Run(std::make_unique<RecordingBackend>(seen, c.opens, c.screen, int(c.liveFrames)),
                   GameSetup::ConfigFor(*options, data.Path()), "cannot open it here", c.playsOn);
      // Even the runs that exit with an error have reached the menu, provided the backend opened.
      if (c.opens) {
        EXPECT_EQ(game.GetEngine().ActiveScene()->Name(), GameScenes::kMenu);
      }
    }
    EXPECT_EQ(code, c.exitCode);
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    EXPECT_EQ(seen.art && seen.audio && seen.device, c.opens)
        << "the art, the sound and the device go to an opened backend only";
    EXPECT_EQ(err.str().find("no audio device found") != std::string::npos, c.opens) << err.str();
    ASSERT_EQ(seen.steps.size(), c.fixedFrames + c.liveFrames);
    for (size_t i = 0; i < seen.steps.size(); ++i) {
      // A fixed frame must get exactly a sixtieth of a second. A live one gets a length the test
      // cannot foretell, so only its upper bound of 0.1 is checked.
      if (i < c.fixedFrames)
        EXPECT_EQ(seen.steps[i], fixed) << i;
      else
        EXPECT_LE(seen.steps[i], 0.1) << i;
    }
  }
}

}  // namespace
}  // namespace eg
