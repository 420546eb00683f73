#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Resources.h"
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
  EXPECT_EQ(entries.size(), 2u);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].rfind("skins: line 3: expected", 0), 0u);
}

TEST(SkinCatalog, TheShippedSkinsAreThreeOfEachKindWithTheDefaultsFree) {
  Log log;
  Resources resources(EG_RESOURCE_DIR);
  const auto entries = SkinCatalog::LoadEntries(resources, log);
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_TRUE(log.Lines().empty());
  int pieces = 0;
  for (const auto& e : entries) pieces += e.bundle.isChessPiecesSprites;
  EXPECT_EQ(pieces, 3);
  EXPECT_EQ(entries[0].cost, 0);
  EXPECT_EQ(entries[1].cost, 0);
}

}  // namespace
}  // namespace eg
