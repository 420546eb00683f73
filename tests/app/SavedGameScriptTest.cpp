/*
 * Checks through the headless program that a checkpoint keeps the order of the icons in the bar
 * while one of them is held. The script's dumps and the printed save file are parsed as JSON and
 * compared as lists of icon codes. A second test covers the release command when nothing is held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/Json.h"

namespace eg {
namespace {

using test::Json;

std::vector<int> BarKinds(const Json& dump) {
  std::vector<int> kinds;
  for (const Json& icon : dump["bar"].items) kinds.push_back(icon["code"].Int());
  return kinds;
}

// A checkpoint taken while the player holds an icon above the bar, through
// the script's pointer: the file keeps it at its place, and so does the
// resumed bar.
TEST(SavedGameScript, ACheckpointWithAnIconInTheHandKeepsItAtItsPlaceInTheBar) {
  HeadlessProcess process;
  const auto run = process.Run(1,
                               "load Game\n"
                               "frames 1\n"
                               "click StartGameButton\n"
                               "give FreezeBoots_S 1\n"
                               "give CpKnight 1\n"
                               "give Boomb_S 1\n"
                               "bar-press 2\n"
                               "score 98\n"
                               "score 99\n"
                               "dump\n"
                               "bar-release-back\n"
                               "dump\n"
                               "file-print LastGame.txt\n"
                               "load Game\n"
                               "frames 1\n"
                               "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 4u);
  const auto held = Json::Parse(lines[0]), released = Json::Parse(lines[1]),
             file = Json::Parse(lines[2]), resumed = Json::Parse(lines[3]);
  ASSERT_TRUE(held && released && file && resumed);
  EXPECT_EQ(BarKinds(*held), (std::vector<int>{0, 26, 16}));
  // The script's bar-press 2 counts from one, so it holds the icon at index 1, the CpKnight with
  // code 26.
  EXPECT_TRUE((*held)["bar"][1]["dragged"].boolean);
  EXPECT_EQ(BarKinds(*released), (std::vector<int>{0, 16, 26})) << "let go on the bar: at its end";
  const auto& saved = (*file)["lines"].items;
  // Guards the unsigned subtractions below, which would wrap around on a shorter file.
  ASSERT_GE(saved.size(), 4u);
  EXPECT_EQ(saved[saved.size() - 4].text, "End");
  // The file was written before the release, so after End it still lists 0, 26, 16 although the
  // bar now reads 0, 16, 26. Loading the game brings back the order in the file.
  EXPECT_EQ(saved[saved.size() - 3].text, "0");
  EXPECT_EQ(saved[saved.size() - 2].text, "26");
  EXPECT_EQ(saved[saved.size() - 1].text, "16");
  EXPECT_EQ((*resumed)["score"].Int(), 100);
  EXPECT_EQ(BarKinds(*resumed), (std::vector<int>{0, 26, 16}));
}

TEST(SavedGameScript, BarReleaseBackNeedsAHeldPointer) {
  HeadlessProcess process;
  const auto run = process.Run(1, "load Game\nframes 1\nbar-release-back\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("line 3: the pointer is not held"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace eg
