/*
 * Checks how the text of the skins is turned into skins, in three steps that build on each other.
 * ParseEntries is given small texts and must return id, price, name and sprite names, while
 * LoadEntries reads the shipped resource through the same kind of entries. Parse returns the bare
 * skins and is used for the limits on variants, on the number of skins and on the length of a
 * logged line. Every test passes in its own Log, because a refused line shows only there and as a
 * missing entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "scenes/SkinCatalog.h"

namespace eg {
namespace {

TEST(SkinCatalog, EachLineGivesASkinWithItsPriceAndNameDefaultsFirst) {
  Log log;
  const auto entries = SkinCatalog::ParseEntries(
      "# skins\n"
      "pieces Classic classic\n"
      "tiles Stone stone 2 150 Old Stone\n"
      "pieces Royal royal 300 Royal\n"
      "tiles Meadow meadow 3 0\n",
      log);
  ASSERT_EQ(entries.size(), 4u);
  struct Expected {
    const char* id;
    const char* name;
    int cost;
    bool pieces;
  };
  // What a line leaves out gets a default: "pieces Classic classic" costs 0 and is named by its
  // id. A tiles line has one number more, the variants, so "stone 2 150 Old Stone" means 2
  // variants, price 150 and the rest of the line as the name, blanks included.
  const Expected expected[] = {{"Classic", "Classic", 0, true},
                               {"Stone", "Old Stone", 150, false},
                               {"Royal", "Royal", 300, true},
                               {"Meadow", "Meadow", 0, false}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(entries[i].bundle.id, expected[i].id);
    EXPECT_EQ(entries[i].name, expected[i].name);
    EXPECT_EQ(entries[i].cost, expected[i].cost);
    EXPECT_EQ(entries[i].bundle.isChessPiecesSprites, expected[i].pieces);
  }
  EXPECT_EQ(entries[1].bundle.sprites.size(), 6u);  // 2 variants on each of 3 levels
  EXPECT_EQ(entries[2].bundle.sprites[5], "piece:royal:light:king");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SkinCatalog, ABadPriceDropsTheLineWithALogLine) {
  Log log;
  const auto entries = SkinCatalog::ParseEntries(
      "pieces Classic classic\ntiles Meadow meadow 3\npieces Gold gold -5 Gold\n"
      "pieces Cheap cheap lots\n",
      log);
  // Classic and Meadow stay: a missing price is allowed and only a wrong one, -5 or "lots", drops
  // its line.
  EXPECT_EQ(entries.size(), 2u);
  ASSERT_EQ(log.Lines().size(), 2u);
  // rfind with position 0 matches only at the start of the string, so this is a test for the
  // prefix.
  EXPECT_EQ(log.Lines()[0].rfind("skins: line 3: expected", 0), 0u);
}

TEST(SkinCatalog, TheShippedSkinsAreThreeOfEachKindWithTheDefaultsFree) {
  Log log;
  Resources resources(EG_RESOURCE_DIR);
  const auto entries = SkinCatalog::LoadEntries(resources, log);
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_TRUE(log.Lines().empty());
  int pieces = 0;
  // The flag counts as 1 for pieces and 0 for tiles, so with 6 entries a sum of 3 means 3 of each
  // kind.
  for (const auto& e : entries) pieces += e.bundle.isChessPiecesSprites;
  EXPECT_EQ(pieces, 3);
  EXPECT_EQ(entries[0].cost, 0);
  EXPECT_EQ(entries[1].cost, 0);
}

// The skins resource comes from outside: a count of variants or of skins
// beyond the limits is refused with one line instead of asking for
// gigabytes of sprite names.
TEST(SkinCatalogLimits, HugeCountsAreRefusedWithOneLine) {
  Log log;
  const auto skins = SkinCatalog::Parse(
      "pieces P classic\ntiles T meadow 3\ntiles Huge meadow 2000000000\ntiles Zero meadow 0\n", log);
  // Both tiles lines with a count out of range are gone, 2000000000 as well as 0, and the good
  // lines around them are kept in their order.
  ASSERT_EQ(skins.size(), 2u);
  EXPECT_EQ(skins[1].id, "T");
  ASSERT_EQ(log.Count(), 2u);
  EXPECT_NE(log.Lines()[0].find("line 3"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[1].find("line 4"), std::string::npos) << log.Lines()[1];

  std::string many;
  for (int i = 0; i < 1000; ++i) many += "pieces P" + std::to_string(i) + " classic\n";
  Log manyLog;
  // The tiles line comes after 1000 pieces lines, so the cap is reached before it. That is why the
  // second log line reports that there is no tile skin.
  const auto capped = SkinCatalog::Parse(many + "tiles T meadow 3\n", manyLog);
  EXPECT_EQ(manyLog.Count(), 2u);  // the cap, then no tile skin: the built-in ones
  EXPECT_LE(capped.size(), SkinCatalog::kMaxSkins);
}

TEST(SkinCatalogLimits, ALongBadLineIsLoggedCutShort) {
  Log log;
  // One good skin of each kind comes first, so that the long line is the only thing to log and the
  // count of 1 is about it alone.
  SkinCatalog::Parse("pieces P classic\ntiles T meadow 3\n" + std::string(1 << 20, 'x') + "\n", log);
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_LT(log.Lines()[0].size(), 400u);
}

}  // namespace
}  // namespace eg
