/*
 * Checks the table that decides which pieces and items a scroll brings. Its text is a list of
 * score bands, each with a header, a block of piece rows and a block of item rows; ReadData parses
 * it, and a score then selects a band, from which a random draw selects a row. The tests follow
 * that path: ordered insertion, reading with its errors and its reuse of earlier readings, choice
 * of band, choice of row, and last the shipped resource. Bands and rows are kept in ascending
 * order of Percentage, and both selections rely on that order. Most reading tests share one
 * fixture, whose log mark must be set anew before each reading that is to be judged by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "spawning/CustomScore.h"
#include "spawning/PieceTypeGenerator.h"
#include "support/ScratchFolder.h"

namespace eg {
namespace {

using ScoreKey = CustomScore::ScoreKey;
using PieceKey = CustomScore::PieceKey;
using CollectableKey = CustomScore::CollectableKey;

// Compared with the log character for character, so the spelling here has to stay the same as the
// one the table logs.
const std::string kAboveEveryBand =
    "There should not be genetarion when Score is bigger than MaxScore "
    "[SpawnSettings.GetKeyFromScore Error]";

std::string Join(const std::vector<std::string>& lines, const std::string& separator) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? separator : "") + lines[i];
  return text;
}

// A fixed seed makes the draws, and with them the counted shares in the row selection tests, the
// same on every run.
EngineConfig Seeded(uint64_t seed) {
  EngineConfig config;
  config.seed = seed;
  return config;
}

// A piece row whose four times are all 1, for tests in which only the threshold and the formation
// matter. The formation doubles as the row's label.
PieceKey Row(float percentage, std::string formation) {
  return PieceKey(Rgba::White(), percentage, std::move(formation), 1, 1, 1, 1);
}

// An engine with one table on it. The table is built from the engine, so the engine has to be
// declared first; members are constructed in that order and destroyed in reverse.
class SpawnTableTest : public ::testing::Test {
 protected:
  void Read(const std::string& text) {
    // Replaces the text of the resource before reading, so the table goes through the same
    // ReadData as a board does and never sees a file from disk.
    engine.resources.Override("spawns", text);
    table.ReadData();
  }
  // Only the lines logged since the last mark. The mark starts at 0, so a test that never calls
  // MarkLog sees the whole log, lines of earlier readings included.
  std::vector<std::string> NewLog() const { return engine.log.Since(logMark); }
  void MarkLog() { logMark = engine.log.Count(); }

  Engine engine;
  CustomScore table{engine};
  size_t logMark = 0;
};

// --- ordered insertion ------------------------------------------------------

struct InsertionCase {
  const char* name;
  std::vector<float> percentages;  // in insertion order
  std::vector<int> returned;       // index returned by each insert
  std::vector<int> order;          // insertion numbers, as stored
};

// In the last case 0.5, 0.5, 0.2, 0.5, 0.2 land at 0, 1, 0, 3, 1: a new entry goes behind those
// with an equal threshold and before the first greater one. The stored order by insertion number
// is then 2, 4, 0, 1, 3.
const InsertionCase kInsertionCases[] = {
    {"ascending", {0.1f, 0.5f, 0.9f}, {0, 1, 2}, {0, 1, 2}},
    {"descending", {0.9f, 0.5f, 0.1f}, {0, 0, 0}, {2, 1, 0}},
    {"middle", {0.2f, 0.8f, 0.5f}, {0, 1, 1}, {0, 2, 1}},
    {"ties keep reading order", {0.5f, 0.5f, 0.2f, 0.5f, 0.2f}, {0, 1, 0, 3, 1}, {2, 4, 0, 1, 3}},
};

TEST(SpawnTableInsertion, BandsAndBothRowListsKeepAscendingOrderWithStableTies) {
  for (const InsertionCase& c : kInsertionCases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    CustomScore table(engine);
    ScoreKey band(Rgba::White(), 1);
    for (size_t n = 0; n < c.percentages.size(); ++n) {
      const float p = c.percentages[n];
      // The same sequence goes into the bands and both row lists, as all three must follow one
      // rule. The insertion number travels in a field that does not affect the order: red channel,
      // formation or amount.
      EXPECT_EQ(table.AddKey(ScoreKey(Rgba{float(n), 0, 0, 1}, p)), c.returned[n]);
      EXPECT_EQ(band.AddPieceKey(Row(p, std::to_string(n))), c.returned[n]);
      EXPECT_EQ(band.AddCollectableKey(
                    CollectableKey(Rgba::White(), CollectableType::Gold, p, int32_t(n))),
                c.returned[n]);
    }
    ASSERT_EQ(table.KeyCount(), c.order.size());
    for (size_t at = 0; at < c.order.size(); ++at) {
      EXPECT_EQ(table.KeyAt(at).Color.r, float(c.order[at])) << "band at " << at;
      EXPECT_EQ(band.PieceKeyAt(at).Formation, std::to_string(c.order[at]))
          << "piece row at " << at;
      EXPECT_EQ(band.CollectableKeyAt(at).Amount, c.order[at]) << "item row at " << at;
    }
  }
}

// The counts are 1 until a reader or a caller sets them, and the band starts without rows, so both
// selections on it give nothing.
TEST(SpawnTableInsertion, NewBandHasCountsOfOneAndNoRows) {
  const ScoreKey band(Rgba{0.1f, 0.2f, 0.3f, 0.4f}, 0.25f);
  EXPECT_EQ(band.Color, (Rgba{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(band.Percentage, 0.25f);
  EXPECT_EQ(band.MinPiecesSpawn, 1);
  EXPECT_EQ(band.MaxPiecesSpawn, 1);
  EXPECT_EQ(band.MinCollectableSpawn, 1);
  EXPECT_EQ(band.MaxCollectableSpawn, 1);
  EXPECT_EQ(band.PieceKeyCount(), 0u);
  EXPECT_EQ(band.CollectableKeyCount(), 0u);
}

// --- reading ----------------------------------------------------------------

TEST_F(SpawnTableTest, ReadsMixedLineBreaksSortsBandsAndRowsAndAcceptsEmptyPieceBlock) {
  // The higher band comes first, with its rows written in descending order.
  const std::string high =
      "RGBA(0.100, 0.200, 0.300, 0.400)\r\n0.6\r\n2\n3\r\n0\r\n2\n{\r\n"
      "RGBA(1.000, 0.000, 0.000, 1.000)\r\n0.9\r\nrkr;_p_\n1.5\r\n1.75\n2\r\n2.5\r\n"
      "RGBA(0.000, 1.000, 0.000, 1.000)\n0.25\nK_q\r\n1\n1.25\n0.5\n0.75\n"
      "}\r\n{\n"
      "RGBA(1.000, 0.840, 0.000, 1.000)\n1.0\r\n21\r\n15\r\n"
      "RGBA(0.500, 0.500, 0.500, 1.000)\r\n0.5\n32\n0\n"
      "}";
  // The lower band is written second and must come out first. Its piece block is empty, "{"
  // followed at once by "}", and its item counts -1 and +1 show that a whole number may carry
  // either sign.
  const std::string low =
      "RGBA(0.000, 0.000, 1.000, 1.000)\n0.2\n1\n1\n-1\n+1\n{\n}\n{\n"
      "RGBA(0.200, 0.900, 0.900, 1.000)\n1.0\n23\n5\n}";
  // Neither text ends in a line break, so the one put between them is needed to separate the
  // closing brace from the next colour line.
  Read(high + "\n" + low);

  EXPECT_EQ(NewLog(), std::vector<std::string>{});
  ASSERT_EQ(table.KeyCount(), 2u);

  const ScoreKey& first = table.KeyAt(0);
  EXPECT_EQ(first.Percentage, 0.2f);
  EXPECT_EQ(first.MinCollectableSpawn, -1);
  EXPECT_EQ(first.MaxCollectableSpawn, 1);
  EXPECT_EQ(first.PieceKeyCount(), 0u);
  ASSERT_EQ(first.CollectableKeyCount(), 1u);
  EXPECT_EQ(first.CollectableKeyAt(0).Type, CollectableType::Teleport);
  EXPECT_EQ(first.CollectableKeyAt(0).Amount, 5);
  // A band without piece rows gives null on any draw. The 50 repetitions keep a single lucky draw
  // from deciding it.
  for (int n = 0; n < 50; ++n) EXPECT_EQ(first.GetPieceKeyFromScore(engine.random), nullptr);

  // The values follow the order of the lines: bound, least and most pieces, least and most items;
  // a piece row has threshold, formation, two move times and two wait times; an item row has
  // threshold, kind and amount.
  const ScoreKey& second = table.KeyAt(1);
  EXPECT_EQ(second.Color, (Rgba{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(second.Percentage, 0.6f);
  EXPECT_EQ(second.MinPiecesSpawn, 2);
  EXPECT_EQ(second.MaxPiecesSpawn, 3);
  EXPECT_EQ(second.MinCollectableSpawn, 0);
  EXPECT_EQ(second.MaxCollectableSpawn, 2);
  ASSERT_EQ(second.PieceKeyCount(), 2u);
  // Written second, with 0.25 after 0.9, so finding it first proves that rows are sorted while
  // they are read, not only bands.
  const PieceKey& weak = second.PieceKeyAt(0);
  EXPECT_EQ(weak.Formation, "K_q");
  EXPECT_EQ(weak.Percentage, 0.25f);
  EXPECT_EQ(weak.Color, (Rgba{0, 1, 0, 1}));
  const PieceKey& strong = second.PieceKeyAt(1);
  EXPECT_EQ(strong.Formation, "rkr;_p_");
  EXPECT_EQ(strong.Percentage, 0.9f);
  EXPECT_EQ(strong.MinSpeed, 1.5f);
  EXPECT_EQ(strong.MaxSpeed, 1.75f);
  EXPECT_EQ(strong.MinGear, 2.0f);
  EXPECT_EQ(strong.MaxGear, 2.5f);
  ASSERT_EQ(second.CollectableKeyCount(), 2u);
  // Kind 32 is None, the "no item" entry, and is stored as a row like any other. With 0.5 it sorts
  // before the Gold row at 1.0.
  EXPECT_EQ(second.CollectableKeyAt(0).Type, CollectableType::None);
  EXPECT_EQ(second.CollectableKeyAt(1).Type, CollectableType::Gold);
  EXPECT_EQ(second.CollectableKeyAt(1).Amount, 15);
}

TEST_F(SpawnTableTest, FormationLineIsTakenWholeAndLoneCarriageReturnIsNoLineBreak) {
  Read(
      "RGBA(1, 1, 1, 1)\n1\n1\n1\n1\n1\n{\n"
      "RGBA(1, 1, 1, 1)\n1\n p\rp_ \n1\n1\n1\n1\n}\n{\n}");
  EXPECT_EQ(NewLog(), std::vector<std::string>{});
  ASSERT_EQ(table.KeyCount(), 1u);
  ASSERT_EQ(table.KeyAt(0).PieceKeyCount(), 1u);
  // The blanks at both ends and the \r in the middle are all kept: a line ends at \n, with a \r
  // dropped only directly before it. Trimming here would change what the board is asked to set up.
  EXPECT_EQ(table.KeyAt(0).PieceKeyAt(0).Formation, " p\rp_ ");
}

// A reading replaces what the table held. If it added to it, the second Read would leave two bands
// with the same bound.
TEST_F(SpawnTableTest, ReadingAgainStartsFromAnEmptyTable) {
  const std::string band = "RGBA(1, 1, 1, 1)\n1\n1\n1\n1\n1\n{\n}\n{\n}";
  Read(band);
  Read(band);
  EXPECT_EQ(table.KeyCount(), 1u);
}

TEST_F(SpawnTableTest, MissingResourceLeavesTableEmptySilently) {
  Read("RGBA(1, 1, 1, 1)\n1\n1\n1\n1\n1\n{\n}\n{\n}");
  engine.resources.Remove("spawns");
  table.ReadData();
  EXPECT_EQ(table.KeyCount(), 0u);
  EXPECT_EQ(NewLog(), std::vector<std::string>{});
}

// A small valid text; the comments give the 1-based line numbers.
// clang-format off
const std::vector<std::string> kTwoBands = {
    "RGBA(1.000, 0.000, 0.000, 1.000)",            // 1: band 0.1
    "0.1", "1", "1", "0", "1",                     // 2-6
    "{",                                           // 7
    "RGBA(0.500, 0.500, 0.500, 1.000)",            // 8
    "1.0", "p_p", "1.8", "2.2", "1.8", "2.4",      // 9-14
    "}",                                           // 15
    "{",                                           // 16
    "RGBA(1.000, 0.840, 0.000, 1.000)",            // 17
    "1.0", "21", "5",                              // 18-20
    "}",                                           // 21
    "RGBA(0.000, 0.000, 1.000, 1.000)",            // 22: band 0.5
    "0.5", "1", "2", "1", "1",                     // 23-27
    "{",                                           // 28
    "RGBA(0.300, 0.300, 0.300, 1.000)",            // 29
    "0.5", "ppp", "1.2", "1.4", "1.0", "1.2",      // 30-35
    "RGBA(0.600, 0.600, 0.600, 1.000)",            // 36
    "1.0", "rkr;_p_", "1.0", "1.2", "0.9", "1.1",  // 37-42
    "}",                                           // 43
    "{",                                           // 44
    "RGBA(0.200, 0.900, 0.900, 1.000)",            // 45
    "1.0", "23", "3",                              // 46-48
    "}",                                           // 49
};
// clang-format on

TEST_F(SpawnTableTest, WellFormedTextLogsNothing) {
  // Joined with \r\n, while the tests below join with \n: the text has to read the same either
  // way.
  Read(Join(kTwoBands, "\r\n"));
  EXPECT_EQ(NewLog(), std::vector<std::string>{});
  ASSERT_EQ(table.KeyCount(), 2u);
  EXPECT_EQ(table.KeyAt(1).PieceKeyCount(), 2u);
  EXPECT_EQ(table.KeyAt(1).CollectableKeyCount(), 1u);
}

// A bad line. A malformed one stops the reading there, keeping what was
// inserted before it. A table comes from outside: a band or row beyond the
// reader's limits is left out with one line naming where, and the reading
// goes on. Either way the reading says it failed.
enum class Then { Stops, ReadsOn };

// One damaged copy of the two-band text, with what must remain in the table and the one line to be
// logged. When line is 0 only the suffix makes the text bad.
struct BadLineCase {
  const char* name;
  Then then;
  int line;                                // 1-based line to replace; 0: none
  std::optional<std::string> replacement;  // none: cut the text before that line
  const char* suffix;                      // appended after the last line
  size_t bands;                            // bands left in the table
  size_t lastPieces;                       // rows of the band with the greatest bound
  size_t lastItems;
  const char* log;
};

const BadLineCase kBadLineCases[] = {
    {"line break after the last brace", Then::Stops, 0, "", "\n", 2, 2, 1,
     "spawns: line 50: expected a colour line, found \"\""},
    {"band bound not a number", Then::Stops, 23, "abc", "", 1, 1, 1,
     "spawns: line 23: expected a decimal number, found \"abc\""},
    {"colour channel not a number", Then::Stops, 1, "RGBA(1.000, x, 0.000, 1.000)", "", 0, 0, 0,
     "spawns: line 1: expected a colour line, found \"RGBA(1.000, x, 0.000, 1.000)\""},
    {"speed not a number", Then::Stops, 40, "fast", "", 2, 1, 0,
     "spawns: line 40: expected a decimal number, found \"fast\""},
    {"count not a number", Then::Stops, 25, "two", "", 1, 1, 1,
     "spawns: line 25: expected a whole number, found \"two\""},
    {"item kind not a number", Then::Stops, 47, "Teleport", "", 2, 2, 0,
     "spawns: line 47: expected a whole number, found \"Teleport\""},
    {"colour line too short", Then::Stops, 29, "RGBA", "", 2, 0, 0,
     "spawns: line 29: expected a colour line or \"}\", found \"RGBA\""},
    {"colour line with three parts", Then::Stops, 22, "RGBA(0.000, 0.000, 1.000)", "", 1, 1, 1,
     "spawns: line 22: expected a colour line, found \"RGBA(0.000, 0.000, 1.000)\""},
    {"colour line with five parts", Then::Stops, 8, "RGBA(0.5, 0.5, 0.5, 1, 1)", "", 1, 0, 0,
     "spawns: line 8: expected a colour line or \"}\", found \"RGBA(0.5, 0.5, 0.5, 1, 1)\""},
    {"closing brace with a blank", Then::Stops, 43, "} ", "", 2, 2, 0,
     "spawns: line 43: expected a colour line or \"}\", found \"} \""},
    {"lone carriage return breaks no line", Then::Stops, 43, "}\r{", "", 2, 2, 0,
     "spawns: line 43: expected a colour line or \"}\", found \"}\\r{\""},
    {"text ends inside the item rows", Then::Stops, 49, std::nullopt, "", 2, 2, 1,
     "spawns: line 49: expected a colour line or \"}\", found the end of the text"},
    {"text ends inside a piece row", Then::Stops, 40, std::nullopt, "", 2, 1, 0,
     "spawns: line 40: expected a decimal number, found the end of the text"},
    {"text ends before the opening brace", Then::Stops, 28, std::nullopt, "", 2, 0, 0,
     "spawns: line 28: expected \"{\", found the end of the text"},
    {"text ends inside a band header", Then::Stops, 24, std::nullopt, "", 1, 1, 1,
     "spawns: line 24: expected a whole number, found the end of the text"},
    // Two billion formations of "_" would search for a free cell for ever.
    {"a huge formation count", Then::ReadsOn, 25, "2000000000", "", 1, 1, 1,
     "spawns: line 25: the count 2000000000 is outside -64..64: the band is left out"},
    {"a huge item count", Then::ReadsOn, 27, "2000000000", "", 1, 1, 1,
     "spawns: line 27: the count 2000000000 is outside -64..64: the band is left out"},
    {"a huge negative count", Then::ReadsOn, 3, "-2147483648", "", 1, 2, 1,
     "spawns: line 3: the count -2147483648 is outside -64..64: the band is left out"},
    // An item kind without a template would be asked for on every scroll.
    {"an item kind out of range", Then::ReadsOn, 47, "999", "", 2, 2, 0,
     "spawns: line 47: the item kind 999 is outside 0..32: the item row is left out"},
    {"a negative item kind", Then::ReadsOn, 19, "-1", "", 2, 2, 1,
     "spawns: line 19: the item kind -1 is outside 0..32: the item row is left out"},
    {"a huge amount", Then::ReadsOn, 48, "2147483647", "", 2, 2, 0,
     "spawns: line 48: the amount 2147483647 is outside 0..100000: the item row is left out"},
    {"a negative move time", Then::ReadsOn, 40, "-1", "", 2, 1, 1,
     "spawns: line 40: the time -1 is outside 0..600 seconds: the piece row is left out"},
    {"a huge wait time", Then::ReadsOn, 35, "1e30", "", 2, 1, 1,
     "spawns: line 35: the time 1e+30 is outside 0..600 seconds: the piece row is left out"},
    {"a formation too long to log", Then::ReadsOn, 31, std::string(5000, '_'), "", 2, 1, 1,
     "spawns: line 31: the formation is longer than 128 characters: the piece row is left out"},
};

// A band after every other, with the greatest bound: read only when the
// reading goes on past the bad line.
const std::string kLaterBand = "\nRGBA(1, 1, 1, 1)\n0.9\n1\n1\n1\n1\n{\n}\n{\n}";

// Each case is read up to three times: through the resource for the log, directly for the result,
// and with a further band behind it to see whether the reading went on.
TEST_F(SpawnTableTest, ABadLineStopsTheReadingOrIsLeftOutWithOneLine) {
  for (const BadLineCase& c : kBadLineCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = kTwoBands;
    if (c.line > 0 && c.replacement) lines[size_t(c.line - 1)] = *c.replacement;
    if (c.line > 0 && !c.replacement) lines.resize(size_t(c.line - 1));
    MarkLog();
    Read(Join(lines, "\n") + c.suffix);
    EXPECT_EQ(NewLog(), std::vector<std::string>{c.log});
    // False even when the reading went on to the end: a row left out also makes it a failed
    // reading. The counts below now belong to this second reading, which gives the same bands as
    // the first.
    EXPECT_FALSE(table.ReadText(Join(lines, "\n") + c.suffix, "spawns"));
    ASSERT_EQ(table.KeyCount(), c.bands);
    if (c.bands > 0) {
      // Bands are sorted by bound, so the last index is the band with the greatest one. That is
      // the 0.5 band, or the 0.1 band when the other was not kept.
      const ScoreKey& last = table.KeyAt(c.bands - 1);
      EXPECT_EQ(last.PieceKeyCount(), c.lastPieces);
      EXPECT_EQ(last.CollectableKeyCount(), c.lastItems);
    }
    // Only for replaced lines. Behind a cut text the extra band would be taken as the missing
    // lines, and the suffix case has its fault at the very end.
    if (c.line > 0 && c.replacement) {
      EXPECT_FALSE(table.ReadText(Join(lines, "\n") + kLaterBand, "spawns"));
      // The bound 0.9 is valid and unlike the others, so the extra band adds exactly 1 if it is
      // reached and nothing if the reading stopped before it.
      EXPECT_EQ(table.KeyCount(), c.bands + (c.then == Then::ReadsOn ? 1 : 0))
          << "what follows the bad line";
    }
  }
}

// A bad line is quoted in the log cut short, not copied whole.
TEST_F(SpawnTableTest, AHugeBadLineIsLoggedCutShort) {
  std::vector<std::string> lines = kTwoBands;
  lines[22] = std::string(8 << 20, '7') + "x";
  MarkLog();
  Read(Join(lines, "\n"));
  ASSERT_EQ(NewLog().size(), 1u);
  EXPECT_LT(NewLog()[0].size(), 200u) << NewLog()[0].substr(0, 200);
  EXPECT_NE(NewLog()[0].find("spawns: line 23: expected a decimal number"), std::string::npos);
}

// Strange letters stay the board's business, as they always were: a
// formation of any letters within the length is kept.
TEST_F(SpawnTableTest, AFormationWithStrangeLettersIsKept) {
  std::vector<std::string> lines = kTwoBands;
  lines[30] = "pxp";
  Read(Join(lines, "\n"));
  EXPECT_EQ(NewLog(), std::vector<std::string>{});
  EXPECT_EQ(table.KeyAt(1).PieceKeyAt(0).Formation, "pxp");
}

// A folder with the resource's own name is something found but unreadable. It must not pass as a
// missing resource, which is silent, so the log has to give the path and the reason.
TEST_F(SpawnTableTest, AResourceThatIsNoRegularFileIsRefusedWithItsReason) {
  const test::ScratchFolder scratch("spawns");
  const std::filesystem::path& dir = scratch.Path();
  std::filesystem::create_directories(dir / "spawns");  // a folder, and no "spawns.txt"
  EngineConfig config;
  config.resourceDir = dir.string();
  Engine fromFolder(config);
  CustomScore folderTable(fromFolder);
  folderTable.ReadData();
  EXPECT_EQ(folderTable.KeyCount(), 0u);
  ASSERT_EQ(fromFolder.log.Count(), 1u);
  EXPECT_EQ(fromFolder.log.Lines()[0],
            "spawns: " + (dir / "spawns").string() + ": a folder, not a file");
}

// Every field of every band and row, to compare two readings.
std::string Contents(const CustomScore& table) {
  // std::to_string writes six decimals, so two tables that differ by less than that give the same
  // text. The changes made in these tests, such as 0.5 to 0.25, are well above it.
  std::string out;
  auto colour = [](Rgba c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                                    std::to_string(c.b) + "," + std::to_string(c.a); };
  for (size_t b = 0; b < table.KeyCount(); ++b) {
    const ScoreKey& band = table.KeyAt(b);
    out += "band " + colour(band.Color) + " " + std::to_string(band.Percentage) + " " +
           std::to_string(band.MinPiecesSpawn) + " " + std::to_string(band.MaxPiecesSpawn) + " " +
           std::to_string(band.MinCollectableSpawn) + " " +
           std::to_string(band.MaxCollectableSpawn) + "\n";
    for (size_t i = 0; i < band.PieceKeyCount(); ++i) {
      const PieceKey& row = band.PieceKeyAt(i);
      out += " piece " + colour(row.Color) + " " + std::to_string(row.Percentage) + " " +
             row.Formation + " " + std::to_string(row.MinSpeed) + " " + std::to_string(row.MaxSpeed) +
             " " + std::to_string(row.MinGear) + " " + std::to_string(row.MaxGear) + "\n";
    }
    for (size_t i = 0; i < band.CollectableKeyCount(); ++i) {
      const CollectableKey& row = band.CollectableKeyAt(i);
      out += " item " + colour(row.Color) + " " + std::to_string(int(row.Type)) + " " +
             std::to_string(row.Percentage) + " " + std::to_string(row.Amount) + "\n";
    }
  }
  return out;
}

// A new board copies the bands of the last clean reading instead of parsing
// again: the copy must be whole and its own, follow a changed text, and a
// faulty text must still say so every time.
TEST_F(SpawnTableTest, ReadingTheSameTextAgainGivesTheSameTableAndTheSameLog) {
  const std::string clean = Join(kTwoBands, "\n");
  Read(clean);
  const std::string first = Contents(table);
  ASSERT_EQ(table.KeyCount(), 2u);
  {
    // Lives only in this block. It is destroyed before the contents of the first table are
    // compared again, which would show if the two shared rows.
    CustomScore again(engine);
    again.ReadData();
    EXPECT_EQ(Contents(again), first);
    // Equal contents but different addresses: each table owns its rows, so that changing or
    // destroying one cannot reach the other.
    EXPECT_NE(&again.KeyAt(0).PieceKeyAt(0), &table.KeyAt(0).PieceKeyAt(0));
  }
  EXPECT_EQ(Contents(table), first);  // the copy went, the rows it copied stay

  std::vector<std::string> changed = kTwoBands;
  changed[29] = "0.25";
  Read(Join(changed, "\n"));
  const std::string second = Contents(table);
  EXPECT_NE(second, first);
  // Back to the first text after another one was read: the bands of the second must not be served
  // for it.
  Read(clean);
  EXPECT_EQ(Contents(table), first);

  std::vector<std::string> faulty = kTwoBands;
  faulty[29] = "0.5x";
  // Two rounds, because a failed reading must not be kept as the result for its text. Otherwise
  // the second round would give the partial table without its log line.
  for (int round = 0; round < 2; ++round) {
    MarkLog();
    Read(Join(faulty, "\n"));
    EXPECT_EQ(NewLog(),
              std::vector<std::string>{"spawns: line 30: expected a decimal number, found \"0.5x\""});
  }
  Read(clean);
  EXPECT_EQ(Contents(table), first);
}

// A table let go hands its bands back for the next one to take: only while
// they are still the clean reading of the text that is read now.
TEST_F(SpawnTableTest, ALetGoTableHandsBackOnlyBandsThatAreStillTheCleanReading) {
  engine.resources.Override("spawns", Join(kTwoBands, "\n"));
  // The table is destroyed when the lambda returns, which is the moment it hands its bands back.
  // Only the text form of its contents outlives it.
  const std::string clean = [this] {
    CustomScore first(engine);
    first.ReadData();
    return Contents(first);
  }();
  {
    CustomScore changed(engine);
    changed.ReadData();
    // Adds a third band that is not in the text. This table goes at the end of the block, and if
    // its bands were handed on, the next reading would show three instead of two.
    changed.AddKey(ScoreKey(Rgba::White(), 0.5f));
  }
  CustomScore after(engine);
  after.ReadData();
  EXPECT_EQ(Contents(after), clean);

  std::vector<std::string> newText = kTwoBands;
  newText[29] = "0.25";
  engine.resources.Override("spawns", Join(newText, "\n"));
  CustomScore newer(engine);
  newer.ReadData();
  const std::string fresh = Contents(newer);
  ASSERT_NE(fresh, clean);
  // The order matters here: this table still holds bands of the old text when the new text is
  // already set. Letting them go must not put them in the place of the newer reading, neither for
  // this table nor for the next one.
  after.ReadData();  // lets go of the older text's bands first
  EXPECT_EQ(Contents(after), fresh);
  CustomScore another(engine);
  another.ReadData();
  EXPECT_EQ(Contents(another), fresh);
}

// Reading ahead says nothing and changes nothing a board then reads: a
// clean text gives the same table, a faulty one the same log line, later.
TEST_F(SpawnTableTest, ReadingAheadLogsNothingAndLeavesTheBoardsReadingAsItWas) {
  std::vector<std::string> faulty = kTwoBands;
  faulty[29] = "0.5x";
  const std::vector<std::string> expectedLog = {
      "spawns: line 30: expected a decimal number, found \"0.5x\""};
  // The faulty text comes first and the good one second, on one engine, so the good reading also
  // proves that nothing of the failed one is left over.
  for (const std::string& text : {Join(faulty, "\n"), Join(kTwoBands, "\n")}) {
    engine.resources.Override("spawns", text);
    CustomScore unread(engine);
    MarkLog();
    // The plain reading, without any reading ahead, sets the standard for log and contents that
    // the second table is held to.
    unread.ReadData();
    const std::vector<std::string> logWithout = NewLog();
    const std::string contentsWithout = Contents(unread);
    unread.AddKey(ScoreKey(Rgba::White(), 0.5f));  // keeps its bands from the reading ahead

    // Marked again, so that the log line of the plain reading is not counted as one from ReadAhead
    // or from the board.
    MarkLog();
    CustomScore::ReadAhead(engine);
    EXPECT_TRUE(NewLog().empty());
    CustomScore board(engine);
    board.ReadData();
    // For the faulty text the error must come out now, when the board reads, and not be lost
    // because the reading ahead had already met it. For the good text both logs are empty.
    EXPECT_EQ(NewLog(), logWithout);
    EXPECT_EQ(Contents(board), contentsWithout);
  }
}

// An empty text still counts as one line, an empty one, and at least one band is required. This
// differs from a missing resource, which logs nothing.
TEST_F(SpawnTableTest, EmptyTextFailsAsABand) {
  Read("");
  EXPECT_EQ(NewLog(),
            std::vector<std::string>{"spawns: line 1: expected a colour line, found \"\""});
  EXPECT_EQ(table.KeyCount(), 0u);
}

// These need the full number parser (group separators, nothing may follow
// a number); they do not depend on the device's culture.
TEST_F(SpawnTableTest, NumbersFollowEnglishConventionsStrictly) {
  std::vector<std::string> lines = kTwoBands;
  // The comma is skipped as a group separator wherever it stands, so "1,5" is 15. The band keeps
  // its place as the last one, since 15 is above 0.1.
  lines[22] = "1,5";  // a group separator, not a decimal comma
  Read(Join(lines, "\n"));
  EXPECT_EQ(NewLog(), std::vector<std::string>{});
  ASSERT_EQ(table.KeyCount(), 2u);
  EXPECT_EQ(table.KeyAt(1).Percentage, 15.0f);

  lines = kTwoBands;
  lines[29] = "0.5x";
  MarkLog();
  Read(Join(lines, "\n"));
  EXPECT_EQ(NewLog(),
            std::vector<std::string>{"spawns: line 30: expected a decimal number, found \"0.5x\""});

  lines = kTwoBands;
  lines[2] = "1.5";
  MarkLog();
  Read(Join(lines, "\n"));
  EXPECT_EQ(NewLog(),
            std::vector<std::string>{"spawns: line 3: expected a whole number, found \"1.5\""});
}

TEST(SpawnTableCulture, ReadsTheSameUnderADecimalCommaCulture) {
  EngineConfig config;
  // German writes a comma before the decimals and a dot between groups. Parsed by those rules,
  // "0.1" would not come out as 0.1, so the values below would show it if the setting had any
  // influence.
  config.culture = "de-DE";
  Engine engine(config);
  CustomScore table(engine);
  engine.resources.Override("spawns", Join(kTwoBands, "\n"));
  table.ReadData();
  EXPECT_EQ(engine.log.Lines(), std::vector<std::string>{});
  ASSERT_EQ(table.KeyCount(), 2u);
  EXPECT_EQ(table.KeyAt(0).Percentage, 0.1f);
  EXPECT_EQ(table.KeyAt(0).PieceKeyAt(0).MaxSpeed, 2.2f);
  EXPECT_EQ(table.KeyAt(1).Color, (Rgba{0, 0, 1, 1}));
}

// --- band selection ---------------------------------------------------------

class BandSelectionTest : public SpawnTableTest {
 protected:
  // The red channel carries a tag, since a band has no name, and the insertion order differs from
  // the sorted order. The tag tells which band was chosen whatever its index.
  void AddBand(float percentage, float tag) {
    table.AddKey(ScoreKey(Rgba{tag, 0, 0, 1}, percentage));
  }
  float TagOf(int32_t score) const {
    const ScoreKey* band = table.GetKeyFromScore(score);
    // -1 stands for "no band", as the tags in use are positive.
    return band ? band->Color.r : -1;
  }
};

TEST_F(BandSelectionTest, ScoreGoesToFirstBandWhoseBoundItDoesNotExceed) {
  AddBand(1.0f, 3);
  AddBand(0.1f, 1);
  AddBand(0.4f, 2);
  AddBand(0.4f, 4);  // same bound, read later: never chosen
  AddBand(0.01f, 5);
  const struct {
    int32_t score;
    // A bound is Percentage times the greatest score, 2500 here: 0.01 gives 25, 0.1 gives 250, 0.4
    // gives 1000. The bound itself still belongs to its band, so 25 goes to tag 5 and 26 to tag 1.
    // A negative score falls into the first band.
    float tag;
  } cases[] = {{-7, 5},  {0, 5},   {25, 5},   {26, 1},   {250, 1},
               {251, 2}, {999, 2}, {1000, 2}, {1001, 3}, {2500, 3}};
  for (const auto& c : cases) EXPECT_EQ(TagOf(c.score), c.tag) << "score " << c.score;
  EXPECT_EQ(NewLog(), std::vector<std::string>{});
}

// The last bound is 0.9 times 2500, that is 2250, so 2251 is the first score above it. The error
// is logged on each query, yet the caller still gets a usable band and not null.
TEST_F(BandSelectionTest, AboveEveryBandLogsOnEachQueryAndServesTheLastBand) {
  AddBand(0.5f, 1);
  AddBand(0.9f, 2);
  EXPECT_EQ(TagOf(2251), 2);
  EXPECT_EQ(TagOf(1000000), 2);
  EXPECT_EQ(NewLog(), (std::vector<std::string>{kAboveEveryBand, kAboveEveryBand}));
}

// No band serves any score: each query says so in the error line.
TEST_F(BandSelectionTest, EmptyTableGivesNoBandAndLogsItsErrorLineOnEachQuery) {
  // With no last band to fall back on the answer is null, so callers must check it.
  EXPECT_EQ(table.GetKeyFromScore(0), nullptr);
  EXPECT_EQ(table.GetKeyFromScore(3000), nullptr);
  EXPECT_EQ(NewLog(), (std::vector<std::string>{kAboveEveryBand, kAboveEveryBand}));
}

TEST(SpawnTableMaxScore, BoundsScaleWithTheGivenMaxScore) {
  Engine engine;
  // With 100 in place of the default, the bound 0.1 ends at 10 and 11 is already in the next band.
  // 101 is above every band and logs, though the default of 2500 would have covered it.
  CustomScore table(engine, 100);
  table.AddKey(ScoreKey(Rgba{1, 0, 0, 1}, 0.1f));
  table.AddKey(ScoreKey(Rgba{2, 0, 0, 1}, 1.0f));
  EXPECT_EQ(table.GetKeyFromScore(10)->Color.r, 1);
  EXPECT_EQ(table.GetKeyFromScore(11)->Color.r, 2);
  EXPECT_EQ(table.GetKeyFromScore(100)->Color.r, 2);
  EXPECT_EQ(engine.log.Count(), 0u);
  table.GetKeyFromScore(101);
  EXPECT_EQ(engine.log.Lines(), std::vector<std::string>{kAboveEveryBand});
}

// --- row selection ----------------------------------------------------------

TEST(SpawnRowSelection, DrawEqualToAThresholdPicksThatRowWithOneDraw) {
  Engine engine(Seeded(7));
  for (int n = 0; n < 20; ++n) {
    // A copy of the generator draws the value that the selection is about to draw, so a threshold
    // can be set exactly on it. The engine's own generator has not moved yet.
    Random preview = engine.random;
    const float r = preview.Value();
    ScoreKey band(Rgba::White(), 1);
    // nextafter gives the closest float below r. A row there must be passed over and the row at r
    // taken, which pins the comparison down to "draw not above threshold" without any tolerance.
    band.AddPieceKey(Row(std::nextafter(r, 0.0f), "below"));
    band.AddPieceKey(Row(r, "equal"));
    band.AddPieceKey(Row(1.0f, "above"));
    band.AddCollectableKey(
        CollectableKey(Rgba::White(), CollectableType::Gold, std::nextafter(r, 0.0f), 1));
    band.AddCollectableKey(CollectableKey(Rgba::White(), CollectableType::Ruby, r, 1));

    // Kept to rewind the generator after the piece check, so that the item selection meets the
    // same draw r.
    Random again = engine.random;
    const PieceKey* piece = band.GetPieceKeyFromScore(engine.random);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Formation, "equal");
    // Both generators have made one draw by now, so their next numbers agree. A selection that
    // drew twice, or not at all, would shift every later random choice of a run.
    EXPECT_EQ(engine.random.NextU32(), preview.NextU32()) << "one draw per selection";
    engine.random = again;
    const CollectableKey* item = band.GetCollectableKeyFromScore(engine.random);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Type, CollectableType::Ruby);
  }
}

// A row with threshold 1 catches whatever the others leave, so a band that has one never gives
// null. The row at 0 can take no more than a draw of exactly 0.
TEST(SpawnRowSelection, ThresholdOneIsAlwaysReached) {
  Engine engine(Seeded(11));
  ScoreKey band(Rgba::White(), 1);
  band.AddPieceKey(Row(0.0f, "zero"));
  band.AddPieceKey(Row(1.0f, "one"));
  band.AddCollectableKey(CollectableKey(Rgba::White(), CollectableType::Gold, 1.0f, 1));
  for (int n = 0; n < 20000; ++n) {
    ASSERT_NE(band.GetPieceKeyFromScore(engine.random), nullptr);
    ASSERT_NE(band.GetCollectableKeyFromScore(engine.random), nullptr);
  }
}

TEST(SpawnRowSelection, ThresholdsAreCumulativeAndTheRestGivesNoRow) {
  Engine engine(Seeded(3));
  ScoreKey band(Rgba::White(), 1);
  // Thresholds are upper ends and not shares: "early" takes draws up to 0.3, "late" those from
  // there to 0.8, a share of 0.5, and the 0.2 above gives no row. The second row at 0.3 has an
  // empty range and never comes up.
  band.AddPieceKey(Row(0.8f, "late"));
  band.AddPieceKey(Row(0.3f, "early"));
  band.AddPieceKey(Row(0.3f, "shadowed"));  // equal threshold, read later
  band.AddCollectableKey(CollectableKey(Rgba::White(), CollectableType::Gold, 0.8f, 1));
  constexpr int kDraws = 20000;
  int none = 0, early = 0, late = 0, shadowed = 0, noItem = 0;
  for (int n = 0; n < kDraws; ++n) {
    // The piece and the item are chosen with separate draws from one generator, so one can be null
    // while the other is not.
    const PieceKey* row = band.GetPieceKeyFromScore(engine.random);
    if (!row)
      ++none;
    else if (row->Formation == "early")
      ++early;
    else if (row->Formation == "late")
      ++late;
    else
      ++shadowed;
    if (!band.GetCollectableKeyFromScore(engine.random)) ++noItem;
  }
  EXPECT_EQ(shadowed, 0);
  // With 20000 draws the standard deviation of such a share is below 0.004, so 0.03 leaves ample
  // room for chance while still telling 0.2, 0.3 and 0.5 apart.
  EXPECT_NEAR(double(none) / kDraws, 0.2, 0.03);
  EXPECT_NEAR(double(early) / kDraws, 0.3, 0.03);
  EXPECT_NEAR(double(late) / kDraws, 0.5, 0.03);
  EXPECT_NEAR(double(noItem) / kDraws, 0.2, 0.03);
}

// --- the shipped table ------------------------------------------------------

class ShippedSpawnsTest : public ::testing::Test {
 protected:
  // Static, because it is called to initialise the engine member, before the fixture is complete.
  static EngineConfig Config() {
    EngineConfig config;
    config.resourceDir = EG_RESOURCE_DIR;
    return config;
  }
  void SetUp() override { table.ReadData(); }

  Engine engine{Config()};
  CustomScore table{engine};
};

TEST_F(ShippedSpawnsTest, ParsesWholeAndCoversEveryScoreUpToTheWin) {
  // Read once in SetUp. An empty log means that no line was refused and no row left out.
  EXPECT_EQ(engine.log.Lines(), std::vector<std::string>{});
  ASSERT_GT(table.KeyCount(), 1u);
  // A last bound of 1 reaches the greatest score, 2500, so no score in the loop is above every
  // band. Since the last band would be served even then, only the empty log checked after the loop
  // proves it.
  EXPECT_EQ(table.KeyAt(table.KeyCount() - 1).Percentage, 1.0f);
  for (int32_t score = 0; score <= 2500; ++score) ASSERT_NE(table.GetKeyFromScore(score), nullptr);
  EXPECT_EQ(engine.log.Lines(), std::vector<std::string>{});
}

TEST_F(ShippedSpawnsTest, FormationsUseTheGrammarAndFitTheTopRows) {
  for (size_t b = 0; b < table.KeyCount(); ++b) {
    const ScoreKey& band = table.KeyAt(b);
    for (size_t r = 0; r < band.PieceKeyCount(); ++r) {
      const std::string& formation = band.PieceKeyAt(r).Formation;
      SCOPED_TRACE("band " + std::to_string(b) + " formation \"" + formation + "\"");
      int rows = 1, width = 0, pieces = 0;
      for (char c : formation) {
        // Checked before the character is used, and as an assertion, so one foreign letter ends
        // the test instead of being counted as a cell.
        ASSERT_TRUE(PieceTypeGenerator::IsFormationChar(c));
        if (c == ';') {
          ++rows;
          // A semicolon starts a new row, so the width is counted afresh: "rkr;_p_" is 2 rows of 3
          // cells, not one of 6.
          width = 0;
          continue;
        }
        // Counts the cell and then compares, so the eighth is allowed and a ninth fails. Cells
        // without a piece count too, as they take up a column.
        EXPECT_LE(++width, 8);
        if (PieceTypeGenerator::CharToPiece(c)) ++pieces;
      }
      EXPECT_LE(rows, 4);
      EXPECT_GT(pieces, 0);
    }
  }
}

TEST_F(ShippedSpawnsTest, EveryItemKindAppearsWithSensibleAmounts) {
  std::set<int32_t> kinds;
  for (size_t b = 0; b < table.KeyCount(); ++b) {
    const ScoreKey& band = table.KeyAt(b);
    for (size_t r = 0; r < band.CollectableKeyCount(); ++r) {
      const CollectableKey& row = band.CollectableKeyAt(r);
      const auto kind = int32_t(row.Type);
      // Has to come before the kind is used further, and stops the test at a number that is no
      // kind.
      ASSERT_TRUE(IsValidCollectableType(kind)) << kind;
      kinds.insert(kind);
      if (row.Type == CollectableType::Gold) {
        EXPECT_TRUE(row.Amount >= 5 && row.Amount <= 40);
      } else if (row.Type == CollectableType::Teleport) {
        EXPECT_TRUE(row.Amount >= 3 && row.Amount <= 15);
      } else if (row.Type == CollectableType::Ruby) {
        EXPECT_EQ(row.Amount, 1);
      }
    }
  }
  // Kinds 0 to 31 are the real items and 32 is None, which is asked for separately below. A kind
  // added to the enum needs a row in the shipped table and a wider loop here.
  for (int32_t kind = 0; kind <= 31; ++kind)
    EXPECT_TRUE(kinds.count(kind))
        << CollectableTypeName(CollectableType(kind)) << " never appears";
  EXPECT_TRUE(kinds.count(int32_t(CollectableType::None)));
}

TEST_F(ShippedSpawnsTest, CountsThresholdsAndSpeedsAreSensible) {
  for (size_t b = 0; b < table.KeyCount(); ++b) {
    SCOPED_TRACE("band " + std::to_string(b));
    const ScoreKey& band = table.KeyAt(b);
    EXPECT_TRUE(band.MinPiecesSpawn >= 1 && band.MinPiecesSpawn <= band.MaxPiecesSpawn &&
                band.MaxPiecesSpawn <= 3);
    EXPECT_TRUE(band.MinCollectableSpawn >= 0 &&
                band.MinCollectableSpawn <= band.MaxCollectableSpawn &&
                band.MaxCollectableSpawn <= 2);
    ASSERT_GT(band.PieceKeyCount(), 0u);
    // The last row has the greatest threshold, so 1 there means that a draw always finds a piece
    // row. Item rows are not held to this, as a scroll may bring no item.
    EXPECT_EQ(band.PieceKeyAt(band.PieceKeyCount() - 1).Percentage, 1.0f)
        << "every scroll brings pieces";
    for (size_t r = 0; r < band.PieceKeyCount(); ++r) {
      const PieceKey& row = band.PieceKeyAt(r);
      EXPECT_TRUE(row.Percentage > 0 && row.Percentage <= 1);
      // Speed and Gear are times in seconds, a move and a wait, which is why both must be above 0
      // and why a smaller value makes a quicker enemy.
      EXPECT_TRUE(row.MinSpeed > 0 && row.MinSpeed <= row.MaxSpeed);
      EXPECT_TRUE(row.MinGear > 0 && row.MinGear <= row.MaxGear);
    }
  }
  const PieceKey& early = table.KeyAt(0).PieceKeyAt(0);
  const ScoreKey& lastBand = table.KeyAt(table.KeyCount() - 1);
  const PieceKey& late = lastBand.PieceKeyAt(0);
  // The slowest time of the last band must be below the shortest of the first, so the ranges may
  // not even touch. Only the row with the lowest threshold is compared in each of the two bands.
  EXPECT_GT(early.MinSpeed, late.MaxSpeed) << "late enemies move faster";
  EXPECT_GT(early.MinGear, late.MaxGear) << "late enemies wait less";
}

}  // namespace
}  // namespace eg
