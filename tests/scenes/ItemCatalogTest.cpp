// The shop's and the wheel's content as read from text: the shipped files,
// and what a bad line does.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "scenes/ShopCatalog.h"
#include "scenes/WheelCatalog.h"

namespace eg {
namespace {

using K = CollectableType;

// The reader's log must stay empty, because Load reports a broken resource there and then returns
// the built-in wheel. Without the count of 0 the checks below could pass on that substitute and
// never look at the shipped text.
TEST(WheelCatalog, TheShippedWheelHasFiveBandsAndEverySectorAPrizeForEach) {
  Log log;
  const WheelCatalog::Content c = WheelCatalog::Load(Resources(EG_RESOURCE_DIR), log);
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(c.fantScores, 5);
  ASSERT_FALSE(c.fants.empty());
  // Percentages rise from sector to sector, so the last one is the upper end of the whole wheel.
  // With 100 there, the shipped sectors reach up to the full hundred.
  EXPECT_EQ(c.fants.back().percentage, 100);
  for (const Fant& f : c.fants) {
    // One prize per band: fantScores is 5, so a sector with 4 or 6 prizes breaks the rule that
    // Parse enforces with its "needs one prize per band" line.
    EXPECT_EQ(f.items.size(), 5u);
    for (K kind : f.items) EXPECT_NE(kind, K::Roll) << "a Roll prize would be lost as the wheel closes";
  }
}

TEST(WheelCatalog, ReadsSectorsWithKindNamesOrCodesAndNamesTheLineOfAnError) {
  std::string why;
  const auto good = WheelCatalog::Parse("# a comment\n\nfantScores 2\nsector 40 Gold:5 21:9\n"
                                        "sector 101 CpRook:0 Boomb_B:0\n",
                                        why);
  ASSERT_TRUE(good) << why;
  ASSERT_EQ(good->fants.size(), 2u);
  // Gold stands here twice because the second prize was written by its number, 21:9, and 21 is the
  // code of Gold. A renumbered CollectableType would change what such lines mean.
  EXPECT_EQ(good->fants[0].items, (std::vector<K>{K::Gold, K::Gold}));
  EXPECT_EQ(good->fants[0].amounts, (std::vector<int32_t>{5, 9}));
  // A percentage above 100 is accepted, since the reader's range is 1 to 999. Only the rising
  // order ties a sector to the one before it: 101 may follow 40.
  EXPECT_EQ(good->fants[1].percentage, 101);
  EXPECT_EQ(good->fants[1].items[1], K::Bomb_B);

  // Each text breaks one rule and gives the exact reason. Lines are counted from 1, and the empty
  // text has no line to name. In the third text fantScores 0 lets a sector carry a single prize,
  // so that the repeated 50 is the only fault.
  const std::pair<const char*, const char*> bad[] = {
      {"sector 10 Gold:1\n", "line 1: \"fantScores N\" must come before the sectors"},
      {"fantScores 2\nsector 10 Gold:1\n", "line 2: a sector needs one prize per band: 2"},
      {"fantScores 0\nsector 50 Gold:1\nsector 50 Gold:2\n",
       "line 3: a sector's PERCENT must be above the one before"},
      {"fantScores 0\nsector 10 Gold\n", "line 2: a prize is KIND:AMOUNT, found \"Gold\""},
      {"fantScores 0\nsector 10 Dragon:3\n", "line 2: a prize is KIND:AMOUNT, found \"Dragon:3\""},
      {"fantScores 0\nsector 0 Gold:3\n", "line 2: a sector's PERCENT is a whole number from 1 to 999"},
      {"fantScores -1\n", "line 1: expected \"fantScores N\" once, before the sectors, N from 0 to 100"},
      {"fantScores 1\nfantScores 1\n",
       "line 2: expected \"fantScores N\" once, before the sectors, N from 0 to 100"},
      {"prizes 5\n", "line 1: expected \"fantScores N\" or \"sector PERCENT KIND:AMOUNT ...\""},
      {"", "no \"fantScores N\" line"},
  };
  for (const auto& [text, reason] : bad) {
    std::string got;
    // A refused text gives no content at all, not the sectors read before the bad line; the reason
    // comes back through the second argument.
    EXPECT_FALSE(WheelCatalog::Parse(text, got)) << text;
    EXPECT_EQ(got, reason) << text;
  }
}

TEST(WheelCatalog, ABrokenResourceIsLoggedAndTheBuiltInWheelServes) {
  Resources resources;
  resources.Override("wheel", "fantScores 1\nsector 10\n");
  Log log;
  const WheelCatalog::Content c = WheelCatalog::Load(resources, log);
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_EQ(log.Since(0)[0], "wheel: line 2: a sector needs one prize per band: 1; using the built-in wheel");
  EXPECT_EQ(c.fants.size(), WheelCatalog::BuiltIn().fants.size());
}

TEST(ShopCatalog, TheShippedShopFillsThePanelAndSellsGoldForDarkPoints) {
  Log log;
  const std::vector<ShopCatalog::Offer> offers = ShopCatalog::Load(Resources(EG_RESOURCE_DIR), log);
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(offers.size(), ShopCatalog::kMostOffers);
  int gold = 0;
  for (const auto& o : offers) {
    EXPECT_GT(o.cost, 0);
    if (o.type == K::Gold) {
      ++gold;
      EXPECT_GT(o.amount, 0);
    }
  }
  EXPECT_EQ(gold, 1);
}

TEST(ShopCatalog, ABadLineIsLoggedAndLeftOutAndTheRestIsRead) {
  Log log;
  // Unlike the wheel, the shop drops single lines. Of these six, Dragon is no kind, -1 is no cost,
  // None cannot be sold and "Gold 3" lacks its amount, so the first and the last remain.
  const std::vector<ShopCatalog::Offer> offers = ShopCatalog::Parse(
      "offer Boomb_S 25 0\noffer Dragon 5 0\noffer CpRook -1 0\noffer None 1 0\noffer Gold 3\n"
      "offer 28 90 0\n",
      log);
  ASSERT_EQ(offers.size(), 2u);
  // The kind on the last line is the number 28, which is read as the code of CpQueen.
  EXPECT_EQ(offers[1].type, K::CpQueen);
  EXPECT_EQ(offers[1].cost, 90);
  ASSERT_EQ(log.Count(), 4u);
  EXPECT_EQ(log.Since(0)[0], "shop: line 2: expected \"offer KIND COST AMOUNT\", found \"offer Dragon 5 0\"");
}

// A runaway line is quoted cut short, as every reader's log line is.
TEST(ItemCatalogs, ALongBadLineIsQuotedCutShort) {
  // 1 << 20 is 1,048,576 letters, far beyond the 200 allowed for the whole log line, so a reader
  // that copied the word whole could not pass.
  const std::string runaway(1 << 20, 'x');
  Log log;
  ShopCatalog::Parse("offer " + runaway + " 5 0\n", log);
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_LT(log.Lines()[0].size(), 200u);
  std::string why;
  EXPECT_FALSE(WheelCatalog::Parse("fantScores 1\nsector 10 " + runaway + "\n", why));
  EXPECT_LT(why.size(), 200u);
  EXPECT_TRUE(why.starts_with("line 2: a prize is KIND:AMOUNT, found \"xxx")) << why.substr(0, 80);
}

}  // namespace
}  // namespace eg
