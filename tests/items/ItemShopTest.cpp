// The item shop: its buttons, its prices, and the pause it holds.
#include <gtest/gtest.h>

#include "ai/EnemyAi.h"
#include "flow/GameManager.h"
#include "items/ItemButton.h"
#include "menus/FortuneWheel.h"
#include "menus/QuitWindow.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"
#include "engine/UISystem.h"
#include "support/ItemBar.h"
#include "support/QuietBoard.h"
#include "support/TestGame.h"

namespace eg {
namespace {

using K = CollectableType;

// Gives each test a started game of its own and the means to find offers and to tell whether play
// is running or held.
class ItemShop : public ::testing::Test {
 protected:
  void SetUp() override {
    game.StartGame();
    // The opening window is put away, as these tests go straight to the shop.
    if (SceneObject* window = game.manager().Ui().StartGameUI) window->SetActive(false);
  }
  // Returns a reference, so a kind that is not on offer throws and fails the test by name instead
  // of handing back null.
  ItemButton& Offer(K kind) {
    for (ItemButton* b : game.scene().FindAll<ItemButton>(true))
      if (b->type == kind) return *b;
    throw std::runtime_error("no offer of that kind");
  }
  SceneObject& Named(const char* name) { return *game.scene().FindByName(name); }
  // Running and Held each ask for both the clock and the opponent's routines. If the two disagree,
  // neither is true, so a half-made pause fails whichever check is used.
  bool Running() { return game.engine().time.timeScale == 1 && game.ai().RunningRoutines() > 0; }
  bool Held() { return game.engine().time.timeScale == 0 && game.ai().RunningRoutines() == 0; }

  TestGame game;
};

TEST_F(ItemShop, TheBagOpensItAndHoldsTheGameStillUntilItsCloseButtonLetsItGo) {
  ASSERT_TRUE(Running());
  Click(game, Named("ShopButton"));
  EXPECT_TRUE(game.manager().ShopShown());
  EXPECT_TRUE(Held());
  EXPECT_FALSE(game.manager().Ui().blockadeUI->ActiveFlag()) << "the pause blocker stays as it was";
  Click(game, Named("ShopCloseButton"));
  EXPECT_FALSE(game.manager().ShopShown());
  EXPECT_TRUE(Running());
}

TEST_F(ItemShop, EachOfferShowsItsPriceAndAnAmountOfOneOrMore) {
  Click(game, Named("ShopButton"));
  EXPECT_EQ(Offer(K::Gold).costText->text, "3");
  // The price of 3 is in dark points, the 100 in white ones.
  EXPECT_EQ(Offer(K::Gold).amountText->text, "+100");
  EXPECT_EQ(Offer(K::Bomb_S).costText->text, "15");
  EXPECT_EQ(Offer(K::Bomb_S).amountText->text, "Bomb 3×3") << "no amount: the scene's caption stays";
}

TEST_F(ItemShop, TwoPurchasesOfOneKindGiveTwoIconsAndAShortBalanceBuysNothing) {
  // 35 pays for two bombs at 15 and leaves 5, which is short of a third.
  game.manager().SetWhitePoints(35);
  Click(game, Named("ShopButton"));
  Click(game, Offer(K::Bomb_S).Object());
  Click(game, Offer(K::Bomb_S).Object());
  EXPECT_EQ(BarKinds(game), (std::vector<K>{K::Bomb_S, K::Bomb_S}));
  EXPECT_EQ(game.manager().WhitePoints(), 5);
  Click(game, Offer(K::Bomb_S).Object());
  EXPECT_EQ(BarKinds(game).size(), 2u);
  EXPECT_EQ(game.manager().WhitePoints(), 5);
  EXPECT_EQ(Named("ShopWhitePoints").FindBehaviour<UIText>()->text, "5");
  // Kept as a copy of the colour, so the red seen here is compared even though the label changes
  // later.
  const Rgba shortOf = Offer(K::Bomb_S).costText->color;
  EXPECT_GT(shortOf.r, shortOf.g + 0.3f) << "a price out of reach shows red";
  // Exactly the price is enough. No button is pressed in between: the change of balance itself
  // must recolour the label.
  game.manager().SetWhitePoints(15);
  EXPECT_GT(Offer(K::Bomb_S).costText->color.g, 0.9f) << "and white again once it is not";
}

TEST_F(ItemShop, GoldIsBoughtWithDarkPointsAndPaysWhitePointsAtOnce) {
  game.manager().SetDarkPoints(5);
  game.manager().SetWhitePoints(20);
  Click(game, Named("ShopButton"));
  Click(game, Offer(K::Gold).Object());
  // 5 - 3 = 2, and the next line checks that the new balance is stored at once and not only held
  // in memory.
  EXPECT_EQ(game.manager().DarkPoints(), 2);
  EXPECT_EQ(game.engine().prefs.GetInteger("DarkPoints", -1), 2);
  // 20 + 100 = 120. Gold is paid out on purchase and so never becomes an icon in the bar.
  EXPECT_EQ(game.manager().WhitePoints(), 120);
  EXPECT_TRUE(BarKinds(game).empty());
  EXPECT_EQ(Named("ShopDarkPoints").FindBehaviour<UIText>()->text, "2");
}

// Closing the shop must not set a game going that the menu holds paused,
// whichever of the two came first.
TEST_F(ItemShop, ClosingItLeavesAGamePausedByTheMenuPaused) {
  GameManager& gm = game.manager();
  gm.OpenMenu();
  // OpenShopMenu is a toggle: the first call opens the shop and the second closes it, with the
  // menu open throughout.
  gm.OpenShopMenu();
  gm.OpenShopMenu();
  EXPECT_TRUE(Held());
  EXPECT_TRUE(gm.Ui().menuUI->ActiveFlag());
  gm.Ui().menuUI->FindBehaviour<QuitWindow>()->Back();
  EXPECT_TRUE(Running());

  // The shop comes first this time, and is closed while the menu is still up.
  gm.OpenShopMenu();
  gm.OpenMenu();
  gm.OpenShopMenu();
  EXPECT_TRUE(Held());
  gm.Ui().menuUI->FindBehaviour<QuitWindow>()->Back();
  EXPECT_TRUE(Running());

  // Again the shop first, but the menu is closed before it, so now the shop is what keeps the
  // pause.
  gm.OpenShopMenu();
  gm.OpenMenu();
  gm.Ui().menuUI->FindBehaviour<QuitWindow>()->Back();
  EXPECT_TRUE(Held()) << "the shop still holds it";
  gm.OpenShopMenu();
  EXPECT_TRUE(Running());
}

// In front of the shop, with a banner saying why the disc stands still for
// as long as the shop is open.
TEST_F(ItemShop, ABoughtRollOpensTheWheelWhichTurnsOnlyOnceTheShopIsClosed) {
  game.manager().SetWhitePoints(20);
  Click(game, Named("ShopButton"));
  Click(game, Offer(K::Roll).Object());
  FortuneWheel& wheel = *game.manager().Wheel();
  EXPECT_TRUE(wheel.Object().ActiveFlag());
  EXPECT_TRUE(BarKinds(game).empty());
  // Finds what a press at the middle of the object would hit, the frontmost coming first in the
  // list. Something must lie at that point, as the list is not checked for being empty.
  const auto topAt = [&](const SceneObject& o) {
    const Vec3 c = ScreenCentre(o);
    return UISystem::HitTestAll(game.scene(), {c.x, c.y}).front().object;
  };
  EXPECT_EQ(topAt(wheel.spinBtn->Object()), &wheel.spinBtn->Object()) << "drawn over the shop";
  const SceneObject& notice = Named("WheelShopNotice");
  EXPECT_TRUE(notice.ActiveInTree());
  EXPECT_EQ(Named("WheelShopNoticeText").FindBehaviour<UIText>()->text, "Close the shop to spin");
  Click(game, Named("ShopCloseButton"));
  EXPECT_FALSE(notice.ActiveInTree());
  Click(game, wheel.spinBtn->Object());
  EXPECT_TRUE(wheel.isSpinning);
  game.manager().OpenShopMenu();
  // That step may still turn the disc, so the angle is read only after it; reading it earlier
  // would make the comparison below fail.
  game.Frames(1);  // the step of the frame before the shop opened
  EXPECT_TRUE(notice.ActiveInTree()) << "the shop opened again mid-spin";
  const float held = wheel.Angle();
  // Frames go by but the time scale is 0, so the spin must be neither advanced nor ended.
  game.Seconds(1);
  EXPECT_EQ(wheel.Angle(), held) << "game time stands still under the shop";
  // Closes the shop again, and the same spin goes on from the angle it was held at.
  game.manager().OpenShopMenu();
  game.Seconds(1);
  EXPECT_GT(wheel.Angle(), held);
  EXPECT_FALSE(notice.ActiveInTree());
}

// The pause's blocker lies over both, so a paused game takes no press on them.
TEST_F(ItemShop, ThePauseCoversTheShopAndTheWheel) {
  Click(game, Named("ShopButton"));
  // A roll opens the wheel as soon as it is given, so the shop and the wheel are both up when the
  // pause comes.
  Give(game, K::Roll, 1);
  game.manager().Pause(PauseHolder::Ad);  // as an ad does, with no window of its own
  FortuneWheel& wheel = *game.manager().Wheel();
  // One button from each window: whatever lies in front of it must be the blocker, or a press
  // would get through the pause.
  for (const SceneObject* o : {&wheel.spinBtn->Object(), &Named("ShopCloseButton")}) {
    const Vec3 c = ScreenCentre(*o);
    const SceneObject* top = UISystem::HitTestAll(game.scene(), {c.x, c.y}).front().object;
    EXPECT_EQ(top, game.manager().Ui().blockadeUI) << o->Name() << " under " << top->Name();
  }
}

}  // namespace
}  // namespace eg
