/*
 * Follows the offer that turns ads off for a player holding enough dark points, from the menu's
 * window to the items a later run makes. OpenOffer stages the balance and opens the window;
 * confirming stores AdsEnabled as \"False\", which hides the offer and changes what KindsMade
 * finds on the board. The cost is read from the button itself, so the tests keep working when it
 * changes. The balance is compared with the cost and never reduced.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/Map.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "menus/RemoveAdsButton.h"
#include "engine/UIGraphic.h"
#include "support/SpawnText.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// A missing object counts as not visible, so this also holds if the button is removed instead of
// hidden.
bool Visible(TestGame& game, const std::string& name) {
  const SceneObject* o = game.scene().FindByName(name, true);
  return o && o->ActiveInTree();
}

int32_t Cost(TestGame& game) { return game.scene().FindFirst<RemoveAdsButton>(true)->cost; }

// The menu with this balance and the offer's window open.
void OpenOffer(TestGame& game, int32_t darkPoints) {
  // The balance must be stored before the menu starts, which is when it is read.
  game.engine().prefs.SetInteger("DarkPoints", darkPoints);
  game.StartMenu();
  game.Click("RemoveAdsButton");
  ASSERT_TRUE(Visible(game, "RemoveAdsWindow"));
}

// The item kinds a game makes from a spawn table that offers only ads.
std::set<CollectableType> KindsMade(TestGame& game) {
  SpawnText::Band band;
  band.pieces = {{1, ""}};
  band.items = {{1, int(CollectableType::Ad), 1}};
  // The table has to be replaced before StartGame, so that the game is built with it.
  game.engine().resources.Override("spawns", SpawnText::Write({band}));
  game.StartGame();
  // Without this the opening items would be counted among the kinds made from the table.
  game.ClearItems();  // the fresh run's own
  for (int i = 0; i < 6; ++i) game.manager().GenerateOnScroll();
  std::set<CollectableType> kinds;
  for (const auto& item : game.map().Collectables()) kinds.insert(item->Type());
  return kinds;
}

TEST(RemoveAds, ExactlyTheCostGrantsItKeepsTheDarkPointsAndTheOfferStaysGone) {
  // A separate game supplies the cost, since the balance has to be staged before the tested menu
  // starts.
  TestGame probe;
  probe.StartMenu();
  const int32_t cost = Cost(probe);
  ASSERT_GT(cost, 0);

  TestGame game;
  // Exactly the cost is the lowest balance that must be accepted; the next test takes one less.
  OpenOffer(game, cost);
  EXPECT_EQ(game.scene().FindByName("RemoveAdsText")->FindBehaviour<UIText>()->text,
            "You need " + std::to_string(cost) + " dark points and hold " + std::to_string(cost) +
                ".\nThey are not spent.");
  game.Click("RemoveAdsConfirmButton");
  PreferenceStore& prefs = game.engine().prefs;
  EXPECT_EQ(prefs.GetText("AdsEnabled"), "False");
  EXPECT_EQ(prefs.GetInteger("DarkPoints", -1), cost) << "tested, not charged";
  EXPECT_EQ(game.scene().FindByName("DarkPoints")->FindBehaviour<UIText>()->text,
            std::to_string(cost));
  EXPECT_FALSE(Visible(game, "RemoveAdsWindow"));
  EXPECT_FALSE(Visible(game, "RemoveAdsButton"));
  // Starts the menu twice more on the same preferences: the offer stays hidden because of the
  // stored flag, not just because the click hid it.
  for (int start = 0; start < 2; ++start) {
    game.StartMenu();
    EXPECT_FALSE(Visible(game, "RemoveAdsButton")) << "start " << start;
  }
}

TEST(RemoveAds, FewerDarkPointsThanTheCostLeaveTheWindowOpenAndAdsOn) {
  TestGame probe;
  probe.StartMenu();
  TestGame game;
  OpenOffer(game, Cost(probe) - 1);
  game.Click("RemoveAdsConfirmButton");
  EXPECT_TRUE(Visible(game, "RemoveAdsWindow"));
  EXPECT_TRUE(Visible(game, "RemoveAdsButton"));
  // The fallback text shows that the key was never written, which a default of \"True\" could not
  // tell from a stored value.
  EXPECT_EQ(game.engine().prefs.GetText("AdsEnabled", "(none)"), "(none)");
  game.Click("RemoveAdsBackButton");
  EXPECT_FALSE(Visible(game, "RemoveAdsWindow"));
  EXPECT_TRUE(Visible(game, "RemoveAdsButton"));
}

TEST(RemoveAds, OnlyAStoredFalseHidesTheOfferAndAFullResetBringsItBackAtTheNextStart) {
  // Anything but \"False\" leaves ads on, including text that is no flag at all and an empty
  // entry.
  for (const char* stored : {"True", "maybe", ""}) {
    TestGame game;
    game.engine().prefs.SetText("AdsEnabled", stored);
    game.StartMenu();
    EXPECT_TRUE(Visible(game, "RemoveAdsButton")) << stored;
  }
  TestGame game;
  game.engine().prefs.SetText("AdsEnabled", "False");
  game.StartMenu();
  ASSERT_FALSE(Visible(game, "RemoveAdsButton"));
  game.Click("ResetAllButton");
  game.Click("ResetConfirmButton");
  // The reset stores the flag, but the button looks at it when the menu starts, so it returns one
  // start later.
  EXPECT_FALSE(Visible(game, "RemoveAdsButton")) << "not before the next start";
  game.StartMenu();
  EXPECT_TRUE(Visible(game, "RemoveAdsButton"));
}

TEST(RemoveAds, AfterTheGrantARunMakesNoAdCallAndRollsWhereItWouldHaveMadeAds) {
  // Run first without the grant, to show that the table really yields ads; otherwise the result
  // below would prove nothing.
  TestGame before;
  EXPECT_EQ(KindsMade(before), std::set<CollectableType>{CollectableType::Ad});

  TestGame game;
  // The balance must be at least the cost, or the window would stay open and ads would stay on.
  OpenOffer(game, 10000);
  game.Click("RemoveAdsConfirmButton");
  // Takes out the calls recorded so far, so that the check below concerns the run alone.
  game.engine().ads.TakeCalls();
  // The same table now gives rolls: an ad's place is filled by another item, not left empty.
  EXPECT_EQ(KindsMade(game), std::set<CollectableType>{CollectableType::Roll});
  EXPECT_TRUE(game.engine().ads.Calls().empty());
  EXPECT_FALSE(game.engine().log.Contains("FullAd: Load"));
}

}  // namespace
}  // namespace eg
