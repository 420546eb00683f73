#include "scenes/SkinCatalog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

namespace eg {
namespace {

// The skins resource comes from outside: a count of variants or of skins
// beyond the limits is refused with one line instead of asking for
// gigabytes of sprite names.
TEST(SkinCatalogLimits, HugeCountsAreRefusedWithOneLine) {
  Log log;
  const auto skins = SkinCatalog::Parse(
      "pieces P classic\ntiles T meadow 3\ntiles Huge meadow 2000000000\ntiles Zero meadow 0\n", log);
  ASSERT_EQ(skins.size(), 2u);
  EXPECT_EQ(skins[1].id, "T");
  ASSERT_EQ(log.Count(), 2u);
  EXPECT_NE(log.Lines()[0].find("line 3"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[1].find("line 4"), std::string::npos) << log.Lines()[1];

  std::string many;
  for (int i = 0; i < 1000; ++i) many += "pieces P" + std::to_string(i) + " classic\n";
  Log manyLog;
  const auto capped = SkinCatalog::Parse(many + "tiles T meadow 3\n", manyLog);
  EXPECT_EQ(manyLog.Count(), 2u);  // the cap, then no tile skin: the built-in ones
  EXPECT_LE(capped.size(), SkinCatalog::kMaxSkins);
}

TEST(SkinCatalogLimits, ALongBadLineIsLoggedCutShort) {
  Log log;
  SkinCatalog::Parse("pieces P classic\ntiles T meadow 3\n" + std::string(1 << 20, 'x') + "\n", log);
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_LT(log.Lines()[0].size(), 400u);
}

}  // namespace
}  // namespace eg
