#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace eg {
namespace {

// A line repeated every frame must not grow the log without end; the count
// and Since() still work from marks taken before.
TEST(LogLines, OnlyTheLatestLinesAreKeptButEveryOneIsCounted) {
  Log log;
  log.Write("first");
  const size_t mark = log.Count();
  for (int i = 0; i < 25000; ++i) log.Write("line " + std::to_string(i));
  EXPECT_EQ(log.Count(), 25001u);
  EXPECT_LE(log.Lines().size(), Log::kKeptLines);
  EXPECT_EQ(log.Lines().back(), "line 24999");
  EXPECT_FALSE(log.Contains("first"));
  const size_t late = log.Count() - 3;
  EXPECT_EQ(log.Since(late), (std::vector<std::string>{"line 24997", "line 24998", "line 24999"}));
  EXPECT_EQ(log.Since(mark).size(), log.Lines().size());
  EXPECT_TRUE(log.Since(log.Count()).empty());
}

TEST(LogQuote, OutsideTextIsQuotedEscapedAndCutShort) {
  EXPECT_EQ(Log::Quote("abc"), "\"abc\"");
  EXPECT_EQ(Log::Quote("a\r\n\t\"\\\x01"), "\"a\\r\\n\\t\\\"\\\\\\x01\"");
  const std::string huge(50 << 20, 'x');
  const std::string quoted = Log::Quote(huge);
  EXPECT_LT(quoted.size(), 120u);
  EXPECT_NE(quoted.find("(52428800 bytes)"), std::string::npos) << quoted;
  // Never inside a UTF-8 sequence: "ä" is two bytes.
  EXPECT_EQ(Log::Cut("aä", 2), "a\u2026 (3 bytes)");
  EXPECT_EQ(Log::Cut("short"), "short");
}

}  // namespace
}  // namespace eg
