#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "scenes/LineWords.h"

namespace eg {
namespace {

// The words a stream's >> would read from the same line.
TEST(LineWords, SplitsAtEveryRunOfBlanksAsAStreamReadsWords) {
  using Words = std::vector<std::string_view>;
  const struct {
    std::string_view line;
    Words words;
  } kCases[] = {
      {"", {}},
      {" \t \r", {}},
      {"offer Gold 3 100", {"offer", "Gold", "3", "100"}},
      {"  sector\t16  Gold:15\r", {"sector", "16", "Gold:15"}},
      {"a\vb\fc", {"a", "b", "c"}},
  };
  for (const auto& c : kCases) EXPECT_EQ(LineWords::Split(c.line), c.words) << c.line;
}

}  // namespace
}  // namespace eg
