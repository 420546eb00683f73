#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/SavedGameText.h"

namespace eg {
namespace {

struct DumpedTile {
  std::string name;
  int x, y;
  std::string sprite;
};

// Reads text at pos up to the next stop character, and steps past it.
std::string Until(const std::string& s, size_t& pos, char stop) {
  const size_t end = s.find(stop, pos);
  if (end == std::string::npos) return pos = s.size(), std::string();
  std::string part = s.substr(pos, end - pos);
  pos = end + 1;
  return part;
}

// Steps past text that must come next; false if it does not.
bool Skip(const std::string& s, size_t& pos, const std::string& text) {
  if (s.compare(pos, text.size(), text) != 0) return false;
  pos += text.size();
  return true;
}

// The tiles of a dump. The dump's writer puts a tile's fields in one fixed
// order, which is all this reading relies on.
std::vector<DumpedTile> Tiles(const std::string& dump) {
  std::vector<DumpedTile> tiles;
  size_t pos = dump.find("\"tiles\":[");
  const size_t end = dump.find("],\"pieces\":", pos);
  if (pos == std::string::npos || end == std::string::npos) return tiles;
  while ((pos = dump.find("{\"name\":\"", pos)) < end) {
    pos += 9;
    DumpedTile t;
    t.name = Until(dump, pos, '"');
    if (!Skip(dump, pos, ",\"cell\":[")) break;
    t.x = std::stoi(Until(dump, pos, ','));
    t.y = std::stoi(Until(dump, pos, ']'));
    if (!Skip(dump, pos, ",\"sprite\":\"")) break;
    t.sprite = Until(dump, pos, '"');
    if (!Skip(dump, pos, ",\"tint\":[1,1,1,1]}")) break;
    tiles.push_back(t);
  }
  return tiles;
}

bool Has(const std::string& dump, const std::string& text) {
  return dump.find(text) != std::string::npos;
}

TEST(HeadlessStart, AStoredRunLoadsWithItsScoreCurrenciesTilesAndPreferences) {
  struct Case {
    std::string setUp;
    std::string scoreFields;
    char level;
    std::string prefs;
  };
  const Case cases[] = {
      {"pref-int LastScore 900\npref-int DarkPoints 25\n",
       R"("score":900,"whitePoints":0,"darkPoints":25)", '1',
       R"("prefs":{"DarkPoints":25,"LastScore":900})"},
      {"pref-int LastScore 1700\n", R"("score":1700,"whitePoints":0,"darkPoints":0)", '2',
       R"("prefs":{"DarkPoints":0,"LastScore":1700})"},
      // A fresh start: the currency it read (the default) is written back.
      {"", R"("score":0,"whitePoints":0,"darkPoints":0)", '0', R"("prefs":{"DarkPoints":0})"},
  };
  HeadlessProcess process;
  for (const Case& c : cases) {
    const auto run = process.Run(3, "prefs-clear\n" + test::SavedGameText{}.FilePut() + c.setUp +
                                        "load Game\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = run.Lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& dump = lines[0];
    EXPECT_TRUE(Has(dump, R"("scene":"Game")")) << c.setUp;
    EXPECT_TRUE(Has(dump, c.scoreFields)) << c.setUp;
    EXPECT_TRUE(Has(dump, c.prefs)) << c.setUp;
    EXPECT_TRUE(Has(dump, R"("name":"Score","active":true,"visible":true,"text":")" +
                              c.scoreFields.substr(8, c.scoreFields.find(',') - 8) + "\""))
        << c.setUp;
    const std::vector<DumpedTile> tiles = Tiles(dump);
    ASSERT_EQ(tiles.size(), 168u) << c.setUp;
    for (size_t i = 0; i < tiles.size(); ++i) {
      const int x = int(i % 8), y = int(i / 8);
      EXPECT_EQ(tiles[i].name, "[" + std::to_string(x) + ":" + std::to_string(y) + "]");
      EXPECT_EQ(tiles[i].x, x);
      EXPECT_EQ(tiles[i].y, y);
      const std::string levelSprite = std::string("tile:meadow:") + c.level + ":";
      EXPECT_EQ(tiles[i].sprite.rfind(levelSprite, 0), 0u) << tiles[i].sprite;
    }
    // The stored values survive in the file for the next start.
    const auto again = process.Run(3, "load Game\nframes 1\ndump\n", false);
    EXPECT_TRUE(Has(again.out, c.scoreFields));
  }
}

TEST(HeadlessStart, AScriptErrorStopsTheRunWithCodeTwoAndNamesTheLine) {
  HeadlessProcess process;
  const struct {
    const char* script;
    const char* line;
  } cases[] = {
      {"load Game\nframes 1\nfly away\ndump\n", "line 3"},
      {"load Game\nwait soon\n", "line 2"},
      {"load Nowhere\n", "line 1"},
  };
  for (const auto& c : cases) {
    const auto run = process.Run(1, c.script);
    EXPECT_EQ(run.exitCode, 2) << c.script;
    EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.script;  // nothing after the bad line ran
  }
}

// The figures are timings, so only their shape is checked: the stats
// command's line on standard output, the --stats line at exit on standard
// error, with no drawing headless.
TEST(HeadlessStart, StatsPrintTheFramesTimesAndMemoryWhereAsked) {
  HeadlessProcess process;
  const auto run = process.Run(1, "load Game\nframes 30\nstats\nstats-overlay on\n", true, "--frames 10 --stats");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.rfind("stats frames 30; logic median ", 0), 0u) << run.out;
  const size_t at = run.err.find("endless-gambit: frames 40; logic median ");
  ASSERT_NE(at, std::string::npos) << run.err;
  for (const char* part :
       {" ms, p99 ", " ms, worst ", " ms, p99.9 ", "; drawing none; present none; first frame ",
        " ms; peak memory ", " MB\n"})
    EXPECT_NE(run.err.find(part, at), std::string::npos) << part;
  EXPECT_EQ(process.Run(1, "stats-overlay maybe\n").exitCode, 2);
  EXPECT_EQ(process.Run(1, "frames 1\n").err, "") << "no line without --stats";
}

}  // namespace
}  // namespace eg
