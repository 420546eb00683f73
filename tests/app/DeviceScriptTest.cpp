// The device through the headless runner: the run summary's Share, the
// scripted device's answers, the safe area, and what the dump says of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/Json.h"

namespace eg {
namespace {

using test::Json;

std::vector<Json> DumpsOf(int seed, const std::string& script) {
  HeadlessProcess process;
  const auto run = process.Run(seed, script);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<Json> out;
  for (const std::string& line : run.Lines())
    if (auto dump = Json::Parse(line); dump && dump->Has("scene")) out.push_back(*dump);
  return out;
}

const Json* Element(const Json& dump, const std::string& name) {
  for (const Json& e : dump["ui"].items)
    if (e["name"].text == name) return &e;
  return nullptr;
}

// A run at 137 with the best at 420, whose king an enemy rook takes; then
// the menu shows the summary, and Share is pressed.
std::string SharedRun(const std::string& way) {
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
  for (const Case& c : {Case{"sheet", "Shared"}, Case{"clipboard", "Copied"}, Case{"none", "Cannot share here"}}) {
    const std::vector<Json> dumps = DumpsOf(3, SharedRun(c.way));
    ASSERT_EQ(dumps.size(), 3u) << c.way;
    ASSERT_EQ(dumps[0]["scene"].text, "MainMenu");
    ASSERT_TRUE(dumps[0]["runSummary"]["shown"].boolean);
    EXPECT_EQ((*Element(dumps[0], "RunSummaryShareButtonCaption"))["text"].text, "Share");
    const Json& calls = dumps[1]["deviceCalls"];
    ASSERT_EQ(calls.size(), 1u) << c.way;
    EXPECT_EQ(calls[0]["name"].text, "share");
    EXPECT_EQ(calls[0]["args"][0].text, "I scored 137 in Endless Gambit (best 420, seed 3).");
    EXPECT_EQ(calls[0]["args"][1].text, c.way);
    EXPECT_EQ((*Element(dumps[1], "RunSummaryShareButtonCaption"))["text"].text, c.caption);
    EXPECT_TRUE(dumps[1]["runSummary"]["shown"].boolean);  // the press shared, it did not dismiss
    EXPECT_TRUE(dumps[2]["runSummary"]["shown"].boolean) << "held past its four seconds";
  }
}

TEST(DeviceScript, ACardSharedOverTheBoardStaysInTheMenuToo) {
  std::string script = SharedRun("clipboard");
  const std::string lost = "wait 5.5\n";
  script.replace(script.find(lost), lost.size(), "wait 4.6\n");  // the summary over the board
  const std::vector<Json> dumps = DumpsOf(3, script + "wait 2\ndump\n");
  ASSERT_EQ(dumps.size(), 4u);
  ASSERT_EQ(dumps[0]["scene"].text, "Game");
  ASSERT_TRUE(dumps[0]["runSummary"]["shown"].boolean);
  EXPECT_EQ(dumps[3]["scene"].text, "MainMenu");
  EXPECT_TRUE(dumps[3]["runSummary"]["shown"].boolean);
}

TEST(DeviceScript, TheDumpSaysWhatTheDeviceAnswersAndTheSafeArea) {
  const std::vector<Json> dumps = DumpsOf(1,
                                          "dump\n"
                                          "reduced-motion on\n"
                                          "safe-area 90 0 60 0\n"
                                          "dump\n"
                                          "pref-string Vibration True\n"
                                          "dump\n");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_TRUE(dumps[0]["device"]["vibration"].boolean);
  EXPECT_FALSE(dumps[0]["device"]["reducedMotion"].boolean);
  EXPECT_FALSE(dumps[0]["device"]["screenOn"].boolean);  // in the menu
  EXPECT_FALSE(dumps[1]["device"]["vibration"].boolean);
  EXPECT_TRUE(dumps[1]["device"]["reducedMotion"].boolean);
  const Json& safe = dumps[1]["device"]["safeArea"];
  ASSERT_EQ(safe.size(), 4u);
  EXPECT_EQ(safe[0].Int(), 90);
  EXPECT_EQ(safe[2].Int(), 60);
  EXPECT_TRUE(dumps[2]["device"]["vibration"].boolean);  // the player's choice wins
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
