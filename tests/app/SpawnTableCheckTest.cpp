/*
 * Runs the game binary with --check-spawns on spawn tables and compares its listing, its error
 * text and its exit code. The fixture writes small tables beside the process's data folder and
 * passes their paths on the command line. The shipped table is loaded a second time in the test
 * itself, through CustomScore, so that the listing is held against what the game's own reader
 * finds. The remaining cases cover damaged tables, a missing file and the settings format, which
 * has no colour lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "engine/Engine.h"
#include "spawning/CustomScore.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(EG_RESOURCE_DIR) / "spawns";

// Read as bytes, with no line-ending conversion, because the tests below cut the text at line
// breaks and count them.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the binary's spawn check on a table written beside its data folder.
class SpawnTableCheckTest : public ::testing::Test {
 protected:
  HeadlessProcess::Result Check(const fs::path& path, const std::string& more = "") {
    // The seed is 0 and the script empty: the options at the end are all that matters to these
    // tests.
    return process.Run(0, "", true, "--check-spawns '" + path.string() + "' " + more);
  }
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = process.DataDir().parent_path() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  HeadlessProcess process;
};

// Two bands written out of order, the first with its rows out of order too.
const char* const kSmallTable =
    "RGBA(0.200, 0.800, 0.200, 1.000)\n0.1\n1\n2\n0\n1\n{\n"
    "RGBA(0.1, 0.1, 0.1, 1)\n1\nppp\n1.5\n2\n1\n1.25\n"
    "RGBA(0.1, 0.1, 0.1, 1)\n0.4\nk_k;_p_\n1\n1.25\n0.5\n0.75\n"
    "}\n{\n"
    "RGBA(0.1, 0.1, 0.1, 1)\n0.5\n21\n12\n"
    "}\n"
    "RGBA(0.9, 0.3, 0.4, 1)\n0.05\n1\n1\n1\n1\n{\n}\n{\n"
    "RGBA(0.1, 0.1, 0.1, 1)\n1\n32\n1\n"
    "}";

TEST_F(SpawnTableCheckTest, ListsBandsAndRowsInTheOrderTheGameTriesThem) {
  const fs::path path = Write("small-spawns", kSmallTable);
  // A bound is shown as a score 2500 times as large: 0.1 gives 250 and 0.05 gives 125. The band of
  // 0.05 is written last and listed first, and in the other band the formation at 0.4 comes before
  // the one at 1. The four numbers after a formation are its move time and then its wait time,
  // each as low and high.
  const auto run = Check(path);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            path.string() +
                ": 2 bands, read as the game reads its spawn table (in the order it tries them)\n"
                "band 1: up to score 125 (0.05), 1-1 formations and 1-1 items a scroll\n"
                "  item None (32) at 1: amount 1\n"
                "band 2: up to score 250 (0.1), 1-2 formations and 0-1 items a scroll\n"
                "  formation \"k_k;_p_\" at 0.4: move time 1-1.25, wait time 0.5-0.75\n"
                "  formation \"ppp\" at 1: move time 1.5-2, wait time 1-1.25\n"
                "  item Gold (21) at 0.5: amount 12\n");
}

TEST_F(SpawnTableCheckTest, TheShippedTableListsEveryBandAndFormationTheBoardReads) {
  const auto run = Check(kShipped);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  Engine engine;
  CustomScore table(engine);
  ASSERT_TRUE(table.ReadText(ReadText(kShipped), "spawns"));
  const std::vector<std::string> lines = run.Lines();
  // One cursor runs through the whole listing: a band's heading, its formations, then its items. A
  // line missing or out of place shifts whatever follows and fails there.
  size_t at = 1;  // after the heading
  for (size_t b = 0; b < table.KeyCount(); ++b) {
    const auto& band = table.KeyAt(b);
    ASSERT_LT(at, lines.size());
    // rfind with position 0 matches only at the start of the line, so it tests for a prefix
    // without searching further.
    EXPECT_EQ(lines[at++].rfind("band " + std::to_string(b + 1) + ": ", 0), 0u);
    for (size_t r = 0; r < band.PieceKeyCount(); ++r, ++at)
      EXPECT_EQ(lines.at(at).rfind("  formation \"" + band.PieceKeyAt(r).Formation + "\" at ", 0),
                0u)
          << lines.at(at);
    for (size_t r = 0; r < band.CollectableKeyCount(); ++r, ++at)
      EXPECT_EQ(lines.at(at).rfind("  item ", 0), 0u) << lines.at(at);
  }
  // The cursor must end exactly at the last line, or the listing holds lines the table does not
  // account for.
  EXPECT_EQ(at, lines.size());
}

TEST_F(SpawnTableCheckTest, AnUnusableTableNamesItsFirstBadLineAndExitsOne) {
  const std::string shipped = ReadText(kShipped);
  // Counts breaks plus one, so a text that ends in a break has an empty last line that counts:
  // "a\nb\n" has 3.
  auto lineCount = [](const std::string& text) {
    return std::to_string(std::count(text.begin(), text.end(), '\n') + 1);
  };
  std::string word = shipped;
  word.replace(word.find('\n') + 1, 1, "x");  // the first band's bound
  // Just before the first band's piece block closes.
  const std::string cut = shipped.substr(0, shipped.find("\n}\n"));
  const struct {
    std::string name, text, error;
  } cases[] = {
      {"word", word, ": line 2: expected a decimal number, found \"x.016\""},
      // The classic slip: a line break after the final "}".
      {"line-break", shipped + "\n",
       ": line " + lineCount(shipped + "\n") + ": expected a colour line, found \"\""},
      {"cut", cut,
       ": line " + lineCount(cut + "\n") +
           ": expected a colour line or \"}\", found the end of the text"},
  };
  // The cut text has no break at its end, and the reader reports the end of the text on the line
  // after the last; adding a break before counting gives that number.
  for (const auto& c : cases) {
    const fs::path path = Write(c.name, c.text);
    const auto run = Check(path);
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_EQ(run.err, path.string() + c.error + "\n") << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

TEST_F(SpawnTableCheckTest, AMissingFileCannotBeRead) {
  // This path is never written, so the check meets a name with nothing behind it.
  const fs::path path = process.DataDir().parent_path() / "no-such-table";
  const auto run = Check(path);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, path.string() + ": cannot be read (no such file)\n");
  EXPECT_EQ(run.out, "");
}

// Without colour lines it is the spawn settings format, whose decimals
// follow the current culture.
TEST_F(SpawnTableCheckTest, ASettingsFileIsReadInFileOrderAndTheGivenCulture) {
  // Under de-DE the comma is the decimal sign, so 0,5 reads as 0.5 and gives score 1250. The
  // formation at 1 stays ahead of the one at 0.3, where a spawn table would list them the other
  // way round.
  const fs::path path = Write("settings",
                              "0,5\n1\n2\n0\n1\n{\n"
                              "1\nppp\n1\n1\n1\n1\n"
                              "0,3\np_p\n1,5\n2\n1,5\n2\n"
                              "}\n{\n1\n21\n10\n}\n");
  const auto run = Check(path, "--culture de-DE");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, path.string() +
                         ": 1 band, read as a spawn settings file (in file order, numbers in "
                         "de-DE)\n"
                         "band 1: up to score 1250 (0.5), 1-2 formations and 0-1 items a scroll\n"
                         "  formation \"ppp\" at 1: move time 1-1, wait time 1-1\n"
                         "  formation \"p_p\" at 0.3: move time 1.5-2, wait time 1.5-2\n"
                         "  item Gold (21) at 1: amount 10\n");

  const fs::path bad = Write("bad-settings", "0.5\n1\nx\n");
  const auto error = Check(bad);
  EXPECT_EQ(error.exitCode, 1);
  EXPECT_EQ(error.err, bad.string() + ": line 3: expected a whole number, found \"x\"\n");
}

}  // namespace
}  // namespace eg
