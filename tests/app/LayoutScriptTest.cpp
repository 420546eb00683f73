// What the board shows on each shape of screen, read through the runner:
// the rows wholly in view and under no bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"

namespace eg {
namespace {

using test::json;

std::vector<json> DumpsAt(const std::string& screen, const std::string& script) {
  HeadlessProcess process;
  const auto run = process.Run(3, script, true, "--screen " + screen);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return test::JsonLines(run.Lines());
}

std::vector<int> Rows(const json& dump) { return dump.at("camera").at("rows").get<std::vector<int>>(); }

// A landscape window shows the rows a portrait phone shows between its bars,
// from row 0 up; a squat tablet, framed by its own shape, fewer.
TEST(LayoutScript, ALandscapeWindowShowsTheRowsOfAPortraitPhone) {
  const struct Case {
    const char* screen;
    const char* layout;
    std::vector<int> rows;
  } cases[] = {
      {"449x972", "portrait", {0, 15}},    {"1080x2340", "portrait", {0, 15}},
      {"601x1301", "portrait", {0, 15}},   {"1600x900", "landscape", {0, 15}},
      {"1280x720", "landscape", {0, 15}},  {"1024x768", "landscape", {0, 15}},
      {"2520x1080", "landscape", {0, 15}}, {"1080x1920", "portrait", {0, 10}},
      {"1536x2048", "portrait", {0, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const std::vector<json> dumps = DumpsAt(c.screen, "ad-provider script\nload Game\nframes 2\ndump\n");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].at("layout").get<std::string>(), c.layout);
    EXPECT_EQ(Rows(dumps[0]), c.rows);
  }
}

// The board keeps its place on the screen from one camera step to the next:
// once the glide has scrolled the board, the same rows are shown.
TEST(LayoutScript, AfterACameraStepTheSameRowsAreShown) {
  for (const char* screen : {"449x972", "1600x900"}) {
    SCOPED_TRACE(screen);
    const std::vector<json> dumps = DumpsAt(screen,
                                            "ad-provider script\n"
                                            "load Game\n"
                                            "frames 1\n"
                                            "click StartGameButton\n"
                                            "ai stop\n"
                                            "clear-pieces\n"
                                            "drag world 4 1 4 2\nwait 2\n"
                                            "drag world 4 2 4 3\nwait 2\n"
                                            "drag world 4 3 4 4\nwait 2\n"
                                            "drag world 4 4 4 5\nwait 3\n"
                                            "dump\n");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].at("yDisplacement").get<int>(), 4) << "one step climbed";
    EXPECT_EQ(Rows(dumps[0]), (std::vector<int>{0, 15}));
  }
}

}  // namespace
}  // namespace eg
