/*
 * Drives the skin screen of the main menu by its buttons and reads the outcome from the labels,
 * the pictures and the stored preferences. Each skin has two keys there: its id with _AVAILABLE
 * says it is owned, the bare id says it is the one in use. Pieces and tiles are chosen apart from
 * each other. A test that needs a certain balance or an owned skin must store it before the menu
 * starts.
 */
#include <gtest/gtest.h>

#include "board/King.h"
#include "menus/CustomizationItem.h"
#include "menus/Customize.h"
#include "menus/MainMenuManager.h"
#include "engine/UIGraphic.h"
#include "engine/WorldSprite.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// The menu with the skin screen open, after the balance was stored.
void OpenSkins(TestGame& game, int32_t darkPoints) {
  game.engine().prefs.SetInteger("DarkPoints", darkPoints);
  game.StartMenu();
  game.Click("SkinsButton");
}

Customize& Screen(TestGame& game) { return *game.scene().FindFirst<Customize>(true); }

// Counts an object as hidden when a parent is switched off, even if its own flag is on. The name
// must exist in the scene.
bool Visible(TestGame& game, const std::string& name) {
  return game.scene().FindByName(name)->ActiveInTree();
}

std::string Text(TestGame& game, const std::string& name) {
  return game.scene().FindByName(name)->FindBehaviour<UIText>()->text;
}

// The fallback tells a key that was never written from one that holds False.
std::string Pref(TestGame& game, const std::string& key) {
  return game.engine().prefs.GetText(key, "(none)");
}

TEST(SkinScreen, EverySkinIsOfferedWithItsPicturesAndTheFreeOnesAreOwned) {
  TestGame game;
  OpenSkins(game, 0);
  Customize& screen = Screen(game);
  ASSERT_EQ(screen.items.size(), 6u);
  // What the screen should show for one skin; a cost of 0 marks a free one.
  struct Offer {
    const char* id;
    const char* picture;
    int cost;
  };
  const Offer offers[] = {{"ClassicPieces", "piece:classic:light:king", 0},
                          {"RoyalPieces", "piece:royal:light:king", 300},
                          {"ContrastPieces", "piece:contrast:light:king", 0},
                          {"MeadowTiles", "tile:meadow:0:0", 0},
                          {"StoneTiles", "tile:stone:0:0", 200},
                          {"ContrastTiles", "tile:contrast:0:0", 0}};
  for (const Offer& o : offers) {
    SCOPED_TRACE(o.id);
    // Looked up by id, so the order of the items on the screen does not matter.
    auto it = std::find_if(screen.items.begin(), screen.items.end(),
                           [&](CustomizationItem* item) { return item->id == o.id; });
    ASSERT_NE(it, screen.items.end());
    EXPECT_EQ((*it)->image->sprite, o.picture);
    EXPECT_EQ((*it)->cost, o.cost);
    EXPECT_EQ(Visible(game, std::string(o.id) + "BuyButton"), o.cost > 0);
  }
  EXPECT_EQ(screen.cpImage->sprite, "piece:classic:light:king");
  EXPECT_EQ(screen.mapImage->sprite, "tile:meadow:0:0");
  // Nothing has been stored yet, so these two are in use by default.
  EXPECT_TRUE(Visible(game, "ClassicPiecesInUse"));
  EXPECT_TRUE(Visible(game, "MeadowTilesInUse"));
  EXPECT_EQ(Text(game, "RoyalPiecesBuyButtonCaption"), "Buy 300");
}

TEST(SkinScreen, TheConfirmationNamesTheSkinAndItsPriceAndWhatTheBalanceLacks) {
  // 300 is the price itself and has to count as enough; only the last balance falls short.
  const std::pair<int32_t, const char*> balances[] = {
      {450, "You hold 450 dark points."},
      {300, "You hold 300 dark points."},
      {120, "You need 300 dark points and hold 120."},
  };
  for (auto [balance, says] : balances) {
    SCOPED_TRACE(balance);
    TestGame game;
    OpenSkins(game, balance);
    game.Click("RoyalPiecesBuyButton");
    EXPECT_EQ(Text(game, "BuyCustomizationText"), "Buy Royal for 300");
    EXPECT_EQ(Text(game, "BuyCustomizationBalance"), says);
  }
  // Opening the window and cancelling must leave no trace, not even a key saying the skin is not
  // owned.
  TestGame game;
  OpenSkins(game, 0);
  game.Click("RoyalPiecesBuyButton");
  EXPECT_TRUE(Visible(game, "BuyCustomizationWindow"));
  game.Click("BuyCancelButton");
  EXPECT_FALSE(Visible(game, "BuyCustomizationWindow"));
  EXPECT_EQ(Pref(game, "RoyalPieces_AVAILABLE"), "(none)");
}

TEST(SkinScreen, BuyingCostsThePriceOnlyWhenTheBalanceCoversItAndSelectsTheSkinAtOnce) {
  struct Case {
    int32_t balance;
    bool bought;
  };
  // The price exactly, one point less, and plenty.
  for (const Case& c : {Case{300, true}, Case{299, false}, Case{1000, true}}) {
    SCOPED_TRACE(c.balance);
    TestGame game;
    OpenSkins(game, c.balance);
    game.Click("RoyalPiecesBuyButton");
    game.Click("BuyConfirmButton");
    // Short of the price, the window stays and says why.
    EXPECT_EQ(Visible(game, "BuyCustomizationWindow"), !c.bought);
    if (!c.bought) {
      EXPECT_EQ(Text(game, "BuyCustomizationBalance"), "You need 300 dark points and hold 299.");
    }
    // A balance of 1000 leaves 700, while 299 stays whole. The stored value and the labels of both
    // the main menu and the skin screen must agree on it.
    const int32_t left = c.bought ? c.balance - 300 : c.balance;
    EXPECT_EQ(game.engine().prefs.GetInteger("DarkPoints", -1), left);
    EXPECT_EQ(Text(game, "DarkPoints"), std::to_string(left));
    EXPECT_EQ(Text(game, "SkinsDarkPoints"), std::to_string(left));
    EXPECT_EQ(Pref(game, "RoyalPieces_AVAILABLE"), c.bought ? "True" : "(none)");
    EXPECT_EQ(Pref(game, "RoyalPieces"), c.bought ? "True" : "(none)");
    // Choosing a skin writes False to the one it replaces. A refused purchase writes none of these
    // keys.
    EXPECT_EQ(Pref(game, "ClassicPieces"), c.bought ? "False" : "(none)");
    EXPECT_EQ(Visible(game, "RoyalPiecesBuyButton"), !c.bought);
    EXPECT_EQ(Visible(game, "RoyalPiecesInUse"), c.bought);
    EXPECT_EQ(Visible(game, "ClassicPiecesInUse"), !c.bought);
    EXPECT_EQ(Screen(game).cpImage->sprite,
              c.bought ? "piece:royal:light:king" : "piece:classic:light:king");
  }
}

TEST(SkinScreen, ChoosingOneKindOfSkinNeverTouchesTheOther) {
  TestGame game;
  // Owned and in use from the start, so there is a tile choice other than the default that buying
  // a piece skin could disturb.
  game.engine().prefs.SetText("StoneTiles_AVAILABLE", "True");
  game.engine().prefs.SetText("StoneTiles", "True");
  OpenSkins(game, 300);
  EXPECT_EQ(Screen(game).mapImage->sprite, "tile:stone:0:0");
  // The three values joined into one string, so that any change shows, including a key that was
  // unset and becomes False.
  const auto tileKeys = [&] {
    return Pref(game, "MeadowTiles") + Pref(game, "StoneTiles") + Pref(game, "ContrastTiles");
  };
  const std::string tilesBefore = tileKeys();
  game.Click("RoyalPiecesBuyButton");
  game.Click("BuyConfirmButton");
  EXPECT_EQ(Pref(game, "RoyalPieces"), "True");
  EXPECT_EQ(tileKeys(), tilesBefore);
  EXPECT_EQ(Pref(game, "StoneTiles"), "True");
  // This one is free and needs no purchase. It replaces the stone tiles and must leave the royal
  // pieces chosen.
  game.Click("ContrastTilesSelectButton");
  EXPECT_EQ(Pref(game, "ContrastTiles"), "True");
  EXPECT_EQ(Pref(game, "StoneTiles"), "False");
  EXPECT_EQ(Pref(game, "RoyalPieces"), "True");
  EXPECT_EQ(Screen(game).cpImage->sprite, "piece:royal:light:king");
  EXPECT_EQ(Screen(game).mapImage->sprite, "tile:contrast:0:0");
}

TEST(SkinScreen, TheSelectButtonOfASkinNotOwnedIsUnderItsBuyButton) {
  TestGame game;
  // More than the 200 the tiles cost, so it is the button on top that prevents the choice and not
  // a lack of points.
  OpenSkins(game, 1000);
  game.Click("StoneTilesSelectButton");
  EXPECT_TRUE(Visible(game, "BuyCustomizationWindow")) << "the press lands on the buy button";
  EXPECT_EQ(Pref(game, "StoneTiles"), "(none)");
  game.Click("BuyCancelButton");
  EXPECT_EQ(game.engine().prefs.GetInteger("DarkPoints", -1), 1000);
}

TEST(SkinScreen, WhatWasBoughtAndChosenIsThereAtTheNextVisitAndInTheGame) {
  TestGame game;
  OpenSkins(game, 500);
  game.Click("RoyalPiecesBuyButton");
  game.Click("BuyConfirmButton");
  // Starts the menu afresh, so what it shows now comes from the stored preferences. The balance is
  // 500 - 300 = 200.
  game.StartMenu();
  game.Click("SkinsButton");
  EXPECT_FALSE(Visible(game, "RoyalPiecesBuyButton"));
  EXPECT_TRUE(Visible(game, "RoyalPiecesInUse"));
  EXPECT_FALSE(Visible(game, "ClassicPiecesInUse"));
  EXPECT_EQ(Text(game, "SkinsDarkPoints"), "200");
  game.Click("SkinsBackButton");
  EXPECT_FALSE(Visible(game, "CustomizationMenu"));
  game.Click("PlayButton");
  // The change of scene takes a frame after the press.
  game.Frames(1);
  ASSERT_EQ(game.scene().Name(), "Game");
  EXPECT_EQ(game.king().SpRenderer()->sprite, "piece:royal:light:king");
}

// Reset during the same visit: what is no longer owned can no longer be chosen.
TEST(SkinScreen, AFullResetPutsTheBuyButtonsBackOverSkinsNoLongerOwned) {
  TestGame game;
  // Owned but not in use, so after the reset neither key should hold anything.
  game.engine().prefs.SetText("RoyalPieces_AVAILABLE", "True");
  OpenSkins(game, 0);
  EXPECT_FALSE(Visible(game, "RoyalPiecesBuyButton"));
  game.Click("SkinsBackButton");
  game.Click("ResetAllButton");
  game.Click("ResetConfirmButton");
  game.Click("SkinsButton");
  EXPECT_TRUE(Visible(game, "RoyalPiecesBuyButton"));
  EXPECT_FALSE(Visible(game, "ContrastPiecesBuyButton")) << "free skins stay owned";
  // The buy button covers this one again, so the press opens the purchase window and chooses
  // nothing.
  game.Click("RoyalPiecesSelectButton");
  EXPECT_TRUE(Visible(game, "BuyCustomizationWindow"));
  EXPECT_EQ(Pref(game, "RoyalPieces"), "(none)");
}

}  // namespace
}  // namespace eg
