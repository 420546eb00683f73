/*
 * Checks the text form of the board's records: how a section is written with Lines, read back with
 * Read, and refused when it is malformed. A section is a scroll count, then a header for each cell
 * in row order with that cell's records under it, then "End". Read starts at the index it is given
 * and moves it past the section, so a section can stand in the middle of a longer file. Times are
 * read separately through ReadTime, because the decimal sign in a file depends on the culture that
 * wrote it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/TileRecords.h"
#include "engine/Log.h"
#include "engine/NumberCulture.h"

namespace eg {
namespace {

// The cultures are static because references to them are returned. A name other than the two
// compared here gives en-US.
const NumberCulture& Culture(const char* name) {
  static const NumberCulture en = NumberCulture::EnUs();
  static const NumberCulture de = *NumberCulture::Named("de-DE");
  static const NumberCulture fr = *NumberCulture::Named("fr-FR");
  // Made a string so that == compares the text; on two char pointers it would compare addresses.
  const std::string n = name;
  return n == "de-DE" ? de : n == "fr-FR" ? fr : en;
}

TEST(TileRecordsTime, WhatAnyCultureWroteReadsBackAsWrittenUnderEveryCulture) {
  struct Case {
    const char* text;
    const char* culture;
    std::optional<float> value;
  };
  // In the first nine a lone comma or point is the decimal sign under any culture. The culture
  // alone could not decide that: in en-US the comma separates groups, as in "1,234.5", yet "0,8"
  // must still read as 0.8.
  const Case cases[] = {
      {"0.8", "en-US", 0.8f},
      {"0,8", "de-DE", 0.8f},
      {"0,8", "en-US", 0.8f},
      {"0.8", "de-DE", 0.8f},
      {"0,8", "fr-FR", 0.8f},
      {"1.25", "fr-FR", 1.25f},
      {"12", "de-DE", 12.0f},
      {"1,5E-05", "en-US", 1.5e-5f},
      {"1E+07", "de-DE", 1e7f},
      // Not what the game writes: the reading culture decides, group separators and all.
      {"1.234,5", "de-DE", 1234.5f},
      {"1,234.5", "en-US", 1234.5f},
      {"1 234,5", "fr-FR", 1234.5f},
      {"fast", "en-US", std::nullopt},
      {"", "de-DE", std::nullopt},
      {"0.8.1", "en-US", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " under " + c.culture);
    const std::optional<float> read = TileRecords::ReadTime(c.text, Culture(c.culture));
    // Stops the test on a mismatch, so the value below is taken only when there is one. The floats
    // are compared exactly, so a time must come back as the very float that the literal gives.
    ASSERT_EQ(read.has_value(), c.value.has_value());
    if (c.value) {
      EXPECT_EQ(*read, *c.value);
    }
  }
}

TileRecords Excerpt() {
  TileRecords section;
  section.scrollCount = 12;
  // The king on row 1 is listed before the item on row 0 on purpose: Lines has to put records
  // under their cells in board order, whatever order they are held in.
  section.records = {TileRecords::Piece{{3, 1}, PieceType::King, Team::Player, 1, 1},
                     TileRecords::Item{{1, 0}, CollectableType::Bomb_S, 1}};
  return section;
}

TEST(TileRecordsLines, TheSectionReadsLineByLineAsTheFormatShowsIt) {
  const std::vector<std::string> lines = Excerpt().Lines({8, 21}, NumberCulture::EnUs());
  // Cells run along x first, then y. The item's kind and value follow the line "Collectable" under
  // its cell, and a cell with nothing on it is its header alone.
  const std::vector<std::string> start{"12", "Tile[0:0];", "Tile[1:0];", "Collectable",
                                       "16", "1",          "Tile[2:0];", "Tile[3:0];"};
  ASSERT_GT(lines.size(), start.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(start.size())), start);
  const auto king = std::find(lines.begin(), lines.end(), "Tile[3:1];");
  // Without this the range below would be read past the end of the list when the header is not
  // found.
  ASSERT_NE(king, lines.end());
  EXPECT_EQ(std::vector<std::string>(king + 1, king + 7),
            (std::vector<std::string>{"Piece", "5", "0", "1", "1", "Tile[4:1];"}));
  EXPECT_EQ(lines[lines.size() - 2], "Tile[7:20];");
  EXPECT_EQ(lines.back(), "End");
  // The scroll count, 8 x 21 = 168 headers, 3 lines for the item, 5 for the king and "End": 178
  // lines.
  EXPECT_EQ(lines.size(), 1 + 168 + 3 + 5 + 1u);
}

TEST(TileRecordsRead, ReadingGivesTheRecordsInFileOrderAndTheLineAfterEnd) {
  // Two lines before the section and one after it show that Read neither starts at the top of the
  // file nor runs on past "End".
  std::vector<std::string> lines{"37", "3"};
  const auto section = Excerpt().Lines({8, 21}, NumberCulture::EnUs());
  lines.insert(lines.end(), section.begin(), section.end());
  lines.push_back("8");
  size_t index = 2;
  std::string error;
  const auto read = TileRecords::Read(lines, index, {8, 21}, NumberCulture::EnUs(), error);
  ASSERT_TRUE(read) << error;
  // The index is left on the "8", the first line that belongs to whatever follows the section.
  EXPECT_EQ(index, lines.size() - 1);
  EXPECT_EQ(read->scrollCount, 12);
  ASSERT_EQ(read->records.size(), 2u);
  // The item comes first now, since the file lists cell (1, 0) before cell (3, 1). std::get throws
  // if the record is of the other kind.
  const auto& item = std::get<TileRecords::Item>(read->records[0]);
  EXPECT_EQ(item.cell, (Int2{1, 0}));
  EXPECT_EQ(item.kind, CollectableType::Bomb_S);
  const auto& king = std::get<TileRecords::Piece>(read->records[1]);
  EXPECT_EQ(king.cell, (Int2{3, 1}));
  EXPECT_EQ(king.type, PieceType::King);
}

// A run's extra kings are king records too: the run's own is the one on
// the marked cell, or, in a file written before the mark, the first.
TEST(TileRecordsRead, TheRunsKingIsTheKingOnTheMarkedCellOrInAnOldFileTheFirst) {
  // The team is the only thing that varies: "0" is the player and "1" the opponent.
  const auto king = [](const char* team) {
    return std::vector<std::string>{"Piece", "5", team, "1", "1"};
  };
  const auto cell = [](std::string header, std::vector<std::string> records = {}) {
    records.insert(records.begin(), std::move(header));
    return records;
  };
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> cells;  // a 3 x 1 board
    // Counts records, not cells: in the first case the king stands on the second cell but is
    // record 0.
    std::optional<size_t> runKing;                // its index among the records
  };
  // The mark is the word "King" right after a header's semicolon. In the last case the enemy's
  // king is record 0 and is passed over, so the answer is 1 although no cell is marked.
  const Case cases[] = {
      {"one king, no mark: as files always read",
       {cell("Tile[0:0];"), cell("Tile[1:0];", king("0")), cell("Tile[2:0];")}, 0},
      {"two kings, no mark: the first",
       {cell("Tile[0:0];", king("0")), cell("Tile[1:0];", king("0")), cell("Tile[2:0];")}, 0},
      {"the mark on the second king's cell",
       {cell("Tile[0:0];", king("0")), cell("Tile[1:0];King", king("0")), cell("Tile[2:0];")}, 1},
      {"an enemy's king is never the run's",
       {cell("Tile[0:0];", king("1")), cell("Tile[1:0];"), cell("Tile[2:0];", king("0"))}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines{"0"};
    for (const auto& records : c.cells) lines.insert(lines.end(), records.begin(), records.end());
    lines.push_back("End");
    size_t index = 0;
    std::string error;
    const auto read = TileRecords::Read(lines, index, {3, 1}, NumberCulture::EnUs(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->RunKing(), c.runKing);
    // Writing must keep the mark where there was one and add none where there was not, so an old
    // file stays as it was.
    EXPECT_EQ(read->Lines({3, 1}, NumberCulture::EnUs()), lines) << "written again, the same";
  }
}

TEST(TileRecordsRead, TheReasonNamesTheLineThatIsNotAsWritten) {
  struct Case {
    std::vector<std::string> lines;
    std::string reason;
  };
  const Case cases[] = {
      {{"-1", "Tile[0:0];", "End"}, "line 1: a scroll count of -1"},
      {{"0", "Piece", "5", "0", "1", "1", "End"}, "line 2: expected the first cell's header"},
      {{"0", "Tile[0:0];", "Piece", "5", "0", "1.5.5", "1", "End"},
       "line 6: a piece's move time is not a time"},
      {{"0", "Tile[0:0];", "Collectable", "32", "1", "End"}, "line 4: an unknown item kind 32"},
      {{"0", "Tile[0:0];", "Piece", "8", "0", "1", "1", "End"}, "line 4: an unknown piece type 8"},
      {{"0", "Tile[0:0];", "Piece", "5"}, "the file ends before a piece's team"},
      {{"0", "Tile[0:0];"}, "the file ends before \"End\""},
      {{"0", "Tile[0:0];", "Tile[1:0];", "Tile[0:1];", "End"},
       "line 4: more cells than the board's 2"},
      // The headers name their cells: one left out would put the records after it on another cell.
      {{"0", "a", "End"}, "line 2: expected the first cell's header, found \"a\""},
      {{"0", "Tile[0:0];", "Tile[0:0];", "End"},
       "line 3: expected the header Tile[1:0];, found \"Tile[0:0];\""},
      {{"0", "Tile[0:0];", "Piece", "5", "0", "1", "1", "Piece", "4", "1", "1", "1", "End"},
       "line 8: a second piece on the cell Tile[0:0];"},
      {{"0", "Tile[0:0];", "Piece", "5", "0", std::string(3000000, '9'), "1", "End"},
       "line 6: a piece's move time is not a time: \"99999"},
      {{"0", "Tile[0:0];King", "Piece", "5", "0", "1", "1", "Tile[1:0];King", "End"},
       "line 8: a second cell marked as the king's"},
      {{"0", "Tile[0:0];", "Piece", "5", "0", "1", "1", "Tile[1:0];King", "Piece", "5", "1", "1",
        "1", "End"},
       "line 14: the cell marked as the king's holds no king of the player"},
  };
  for (const Case& c : cases) {
    size_t index = 0;
    std::string error;
    EXPECT_FALSE(TileRecords::Read(c.lines, index, {2, 1}, NumberCulture::EnUs(), error));
    // rfind from position 0 matches only at the start, so this asks whether the error begins with
    // the reason; what follows it, such as the quoted line, is left open.
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << Log::Cut(error);
    // Matters for the case with three million nines: quoting that line in full would put all of it
    // into the message.
    EXPECT_LT(error.size(), 200u) << "quotes the file cut short";
  }
}

}  // namespace
}  // namespace eg
