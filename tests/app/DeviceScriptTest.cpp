// The device through the headless runner: the run summary's Share, the
// scripted device's answers, the safe area, and what the dump says of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"

namespace eg {
namespace {

using test::json;

// Keeps just the output lines that parse as JSON and have a scene, so other output does not shift
// the indexes. A failed run is reported here but whatever it dumped is still returned, so callers
// check the count before they index.
std::vector<json> DumpsOf(int seed, const std::string& script) {
  HeadlessProcess process;
  const auto run = process.Run(seed, script);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<json> out;
  for (const std::string& line : run.Lines())
    if (auto dump = test::ReadJson(line); dump && dump->contains("scene")) out.push_back(*dump);
  return out;
}

// A run at 137 with the best at 420, whose king an enemy rook takes; then
// the menu shows the summary, and Share is pressed.
std::string SharedRun(const std::string& way) {
  // The opponent is stopped while the board is cleared and the rook placed, so nothing moves until
  // the scene is set. The three dumps fall before the press, right after it, and six seconds
  // later.
  return "share-way " + way + "\n"
         "pref-int BestScore 420\n"
         "ad-provider script\n"
         "load Game\n"
         "frames 1\n"
         "click StartGameButton\n"
         "wait 1.3\n"
         "ai stop\n"
         "clear-pieces\n"
         "score 98\n"
         "score 137\n"
         "piece rook 1 4 9\n"
         "ai start\n"
         "wait 5.5\n"
         "dump\n"
         "click RunSummaryShareButton\n"
         "dump\n"
         "wait 6\n"
         "dump\n";
}

TEST(DeviceScript, ShareHandsTheScoreTheBestAndTheSeedOverSaysHowItWentAndHoldsTheCard) {
  struct Case {
    const char* way;
    const char* caption;
  };
  // The way given to the script decides the caption the button changes to; the shared text is the
  // same for each of them.
  for (const Case& c : {Case{"sheet", "Shared"}, Case{"clipboard", "Copied"}, Case{"none", "Cannot share here"}}) {
    const std::vector<json> dumps = DumpsOf(3, SharedRun(c.way));
    ASSERT_EQ(dumps.size(), 3u) << c.way;
    ASSERT_EQ(dumps[0].at("scene").get<std::string>(), "MainMenu");
    ASSERT_TRUE(dumps[0].at("runSummary").at("shown").get<bool>());
    EXPECT_EQ(test::UiElement(dumps[0], "RunSummaryShareButtonCaption").at("text").get<std::string>(), "Share");
    const json& calls = dumps[1].at("deviceCalls");
    ASSERT_EQ(calls.size(), 1u) << c.way;
    EXPECT_EQ(calls[0].at("name").get<std::string>(), "share");
    // 137 is the last score set, 420 the stored best, and 3 the seed handed to DumpsOf.
    EXPECT_EQ(calls[0].at("args")[0].get<std::string>(), "I scored 137 in Endless Gambit (best 420, seed 3).");
    EXPECT_EQ(calls[0].at("args")[1].get<std::string>(), c.way);
    EXPECT_EQ(test::UiElement(dumps[1], "RunSummaryShareButtonCaption").at("text").get<std::string>(), c.caption);
    EXPECT_TRUE(dumps[1].at("runSummary").at("shown").get<bool>());  // the press shared, it did not dismiss
    EXPECT_TRUE(dumps[2].at("runSummary").at("shown").get<bool>()) << "held past its four seconds";
  }
}

TEST(DeviceScript, ACardSharedOverTheBoardStaysInTheMenuToo) {
  std::string script = SharedRun("clipboard");
  const std::string lost = "wait 5.5\n";
  // Shortening the wait from 5.5 to 4.6 seconds brings the first dump and the press forward to
  // when the game scene is still up. The text must match a line of SharedRun exactly: if it is not
  // found, replace throws.
  script.replace(script.find(lost), lost.size(), "wait 4.6\n");  // the summary over the board
  // The added wait makes the fourth dump come eight seconds after the press, by which time the
  // scene has changed to the menu.
  const std::vector<json> dumps = DumpsOf(3, script + "wait 2\ndump\n");
  ASSERT_EQ(dumps.size(), 4u);
  ASSERT_EQ(dumps[0].at("scene").get<std::string>(), "Game");
  ASSERT_TRUE(dumps[0].at("runSummary").at("shown").get<bool>());
  EXPECT_EQ(dumps[3].at("scene").get<std::string>(), "MainMenu");
  EXPECT_TRUE(dumps[3].at("runSummary").at("shown").get<bool>());
}

// The three dumps build on one another: the defaults, then reduced motion and a safe area, then a
// stored Vibration preference on top. Reduced motion alone turns vibration off, and the stored
// True turns it back on while reduced motion stays set.
TEST(DeviceScript, TheDumpSaysWhatTheDeviceAnswersAndTheSafeArea) {
  const std::vector<json> dumps = DumpsOf(1,
                                          "dump\n"
                                          "reduced-motion on\n"
                                          "safe-area 90 0 60 0\n"
                                          "dump\n"
                                          "pref-string Vibration True\n"
                                          "dump\n");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_TRUE(dumps[0].at("device").at("vibration").get<bool>());
  EXPECT_FALSE(dumps[0].at("device").at("reducedMotion").get<bool>());
  EXPECT_FALSE(dumps[0].at("device").at("screenOn").get<bool>());  // in the menu
  EXPECT_FALSE(dumps[1].at("device").at("vibration").get<bool>());
  EXPECT_TRUE(dumps[1].at("device").at("reducedMotion").get<bool>());
  const json& safe = dumps[1].at("device").at("safeArea");
  ASSERT_EQ(safe.size(), 4u);
  // The dump lists the safe area in the order of the command's arguments, so 90 and 60 are the
  // first and third of them.
  EXPECT_EQ(safe[0].get<int>(), 90);
  EXPECT_EQ(safe[2].get<int>(), 60);
  EXPECT_TRUE(dumps[2].at("device").at("vibration").get<bool>());  // the player's choice wins
}

TEST(DeviceScript, BadAnswersStopTheScript) {
  for (const char* line : {"reduced-motion maybe", "share-way post", "safe-area 1 2 3", "safe-area 1 2 3 -4",
                           "safe-area 1 2 x 4"}) {
    HeadlessProcess process;
    const auto run = process.Run(1, std::string(line) + "\n");
    EXPECT_EQ(run.exitCode, 2) << line;
    EXPECT_NE(run.err.find("line 1"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace eg
