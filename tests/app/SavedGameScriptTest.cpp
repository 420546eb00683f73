/*
 * Plays scripts in the headless game process and reads back the JSON lines it prints, to see that
 * an icon dragged off the bar keeps its place through a checkpoint. The bar is compared as a list
 * of icon codes in order, at four moments: held, let go, written to the file and resumed. A second
 * script checks how a misplaced pointer command is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"

namespace eg {
namespace {

using test::json;

std::vector<int> BarKinds(const json& dump) {
  std::vector<int> kinds;
  for (const json& icon : dump.at("bar")) kinds.push_back(icon.at("code").get<int>());
  return kinds;
}

// A checkpoint taken while the player holds an icon above the bar, through
// the script's pointer: the file keeps it at its place, and so does the
// resumed bar.
TEST(SavedGameScript, ACheckpointWithAnIconInTheHandKeepsItAtItsPlaceInTheBar) {
  HeadlessProcess process;
  // The press comes before the score steps and the release after the first dump, so the checkpoint
  // falls while the icon is held. bar-press counts from 1: its 2 is the icon at index 1 of the
  // dump, code 26.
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
  const auto held = test::ReadJson(lines[0]), released = test::ReadJson(lines[1]),
             file = test::ReadJson(lines[2]), resumed = test::ReadJson(lines[3]);
  ASSERT_TRUE(held && released && file && resumed);
  EXPECT_EQ(BarKinds(*held), (std::vector<int>{0, 26, 16}));
  EXPECT_TRUE(held->at("bar").at(1).at("dragged").get<bool>());
  EXPECT_EQ(BarKinds(*released), (std::vector<int>{0, 16, 26})) << "let go on the bar: at its end";
  // The file ends with the line End and one code per icon. 0, 26, 16 is the order before the
  // release, which moved 26 to the end.
  const auto& saved = file->at("lines");
  ASSERT_GE(saved.size(), 4u);
  EXPECT_EQ(saved.at(saved.size() - 4).get<std::string>(), "End");
  EXPECT_EQ(saved.at(saved.size() - 3).get<std::string>(), "0");
  EXPECT_EQ(saved.at(saved.size() - 2).get<std::string>(), "26");
  EXPECT_EQ(saved.at(saved.size() - 1).get<std::string>(), "16");
  EXPECT_EQ(resumed->at("score").get<int>(), 100);
  EXPECT_EQ(BarKinds(*resumed), (std::vector<int>{0, 26, 16}));
}

TEST(SavedGameScript, BarReleaseBackNeedsAHeldPointer) {
  HeadlessProcess process;
  // The release is the script's third line, which the message must name.
  const auto run = process.Run(1, "load Game\nframes 1\nbar-release-back\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("line 3: the pointer is not held"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace eg
