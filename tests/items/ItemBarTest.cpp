// The item bar: what AddItemToMenu charges and where each kind goes, the
// icons' drags and drops, a bar longer than the screen, and the bar's lines
// in the saved game.
#include <gtest/gtest.h>

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "engine/SceneObject.h"
#include "support/ItemBar.h"
#include "support/QuietBoard.h"
#include "support/TestGame.h"

namespace eg {
namespace {

using K = CollectableType;

// One purchase: the price, the item's amount, both balances before and after it, and the number of
// icons the bar must then hold.
struct ChargeCase {
  const char* what;
  K kind;
  int32_t cost, amount, white, dark;
  int32_t whiteAfter, darkAfter;
  size_t icons;
};

TEST(AddItemToMenu, ChargesThePriceThenAppliesTheItemAtOnceOrPutsItInTheBar) {
  // Gold takes 3 of 5 DarkPoints, leaving 2, and adds its amount to WhitePoints: 10 + 100 = 110.
  // The ruby costs all 5 WhitePoints and adds one DarkPoint, although its amount is 9. A refused
  // purchase must leave both balances and the bar as they were.
  const ChargeCase cases[] = {
      {"a bar kind, paid in WhitePoints", K::Bomb_M, 30, 7, 50, 4, 20, 4, 1},
      {"a balance equal to the price is enough", K::CpRook, 50, 0, 50, 0, 0, 0, 1},
      {"too few WhitePoints: nothing", K::FreezeBoots_S, 31, 0, 30, 9, 30, 9, 0},
      {"Gold is paid in DarkPoints and gives its amount", K::Gold, 3, 100, 10, 5, 110, 5 - 3, 0},
      {"too few DarkPoints for Gold: nothing", K::Gold, 3, 100, 10, 2, 10, 2, 0},
      {"a ruby acts at once", K::Ruby, 5, 9, 5, 0, 0, 1, 0},
      {"a teleport acts at once", K::Teleport, 0, 7, 0, 0, 0, 0, 0},
      {"an extra piece joins the bar", K::CpAmazon, 0, 0, 0, 0, 0, 0, 1},
      {"None is no item", K::None, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const ChargeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame game;
    StartQuietBoard(game);
    GameManager& gm = game.manager();
    gm.SetWhitePoints(c.white);
    gm.SetDarkPoints(c.dark);
    gm.AddItemToMenu(c.kind, c.cost, c.amount);
    EXPECT_EQ(gm.WhitePoints(), c.whiteAfter);
    EXPECT_EQ(gm.DarkPoints(), c.darkAfter);
    // The balance must also have reached the stored preferences. The default of -1 makes a missing
    // entry fail even where 0 is expected.
    EXPECT_EQ(game.engine().prefs.GetInteger("DarkPoints", -1), c.darkAfter);
    ASSERT_EQ(Bar(game).Icons().size(), c.icons);
    if (c.icons) {
      EXPECT_EQ(BarKinds(game)[0], c.kind);
    }
  }
}

TEST(AddItemToMenu, ACollectedBarItemAddsOneIconAndDestroysNothingYet) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 2, 3, 0.2f, 0.2f);
  // The enemy stands right beside the bomb's cell, so it would show if collecting the bomb had set
  // it off at once.
  ChessPiece& enemy = game.Place(PieceType::Pawn, 1, 3, 8);
  game.PlaceItem(K::Bomb_M, 1, 2, 8);
  MoveTo(game.map(), rook, {2, 8});
  game.Seconds(1);
  EXPECT_EQ(BarKinds(game), std::vector<K>{K::Bomb_M});
  EXPECT_FALSE(enemy.IsDead());
}

TEST(ItemBar, APieceIconMakesAPlayersPieceOnAFreeCellAndIsRefusedOnAnOccupiedOne) {
  TestGame game;
  StartQuietBoard(game);
  game.Place(PieceType::Pawn, 1, 6, 9);
  game.PlaceItem(K::Gold, 5, 2, 9);
  // The bar starts as rook, bomb, knight. The first refusal sends the rook to the end, which is
  // why the later drags take index 2; being last already, it leaves the order unchanged when
  // refused again.
  Give(game, K::CpRook);
  Give(game, K::Bomb_S);
  Give(game, K::CpKnight);
  DragIconToCell(game, 0, 2, 9);  // an item there
  EXPECT_EQ(BarKinds(game), (std::vector<K>{K::Bomb_S, K::CpKnight, K::CpRook})) << "back at the end";
  DragIconToCell(game, 2, 6, 9);  // a piece there
  EXPECT_EQ(BarKinds(game), (std::vector<K>{K::Bomb_S, K::CpKnight, K::CpRook}));
  DragIconToCell(game, 2, 6, -1);  // below the board, in the margin above the bar
  EXPECT_EQ(BarKinds(game), (std::vector<K>{K::Bomb_S, K::CpKnight, K::CpRook}));
  // Counted just before the drop that should succeed, so that exactly one new piece can be asked
  // for.
  const size_t pieces = game.map().ChessPieces().size();
  DragIconToCell(game, 2, 3, 6);
  EXPECT_EQ(BarKinds(game), (std::vector<K>{K::Bomb_S, K::CpKnight}));
  ASSERT_EQ(game.map().ChessPieces().size(), pieces + 1);
  const ChessPiece& rook = *game.map().ChessPieces().back();
  EXPECT_EQ(rook.Type(), PieceType::Rook);
  EXPECT_EQ(rook.GetTeam(), Team::Player);
  EXPECT_EQ(rook.Pos(), (Int2{3, 6}));
  // A piece made from the bar gets 0.8 for its current times and its basic ones alike.
  for (float t : {rook.MoveTime(), rook.WaitTime(), rook.BasicMoveTime(), rook.BasicWaitTime()})
    EXPECT_FLOAT_EQ(t, 0.8f);
}

TEST(ItemBar, ADropOnTheBarPutsTheIconBackAtItsEndUnused) {
  TestGame game;
  StartQuietBoard(game);
  for (K kind : {K::Bomb_S, K::FreezeBoots_S, K::CpPawn}) Give(game, kind);
  const Rect bar = Bar(game).Object().FindBehaviour<LayoutRect>()->ScreenRect();
  // The drop point is worked out from the bar's own rectangle, so it stays inside the bar whatever
  // the screen size.
  DragIconTo(game, 0, {bar.x + bar.width * 0.6f, bar.y + bar.height * 0.9f, 0});
  EXPECT_EQ(BarKinds(game), (std::vector<K>{K::FreezeBoots_S, K::CpPawn, K::Bomb_S}));
  // The dragged icon is a bomb; a running effect would mean the drop had used it.
  EXPECT_TRUE(game.map().RunningEffects().empty());
}

// A drop between two cells goes to the even one, in either direction.
TEST(ItemBar, TheDropPointRoundsToTheNearestCellAHalfGoingToTheEvenOne) {
  // 2.5 goes down to 2 and 3.5 up to 4. Rounding halves away from zero would give 3 for the first,
  // so swapping the rounding function would move pieces. The values 4.4 and 4.6 show that other
  // points go to the nearer cell.
  const struct {
    float x;
    int cell;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {4.4f, 4}, {4.6f, 5}};
  for (const auto& c : cases) {
    TestGame game;
    StartQuietBoard(game);
    Give(game, K::CpPawn);
    DragIconTo(game, 0, WorldOnScreen(game, c.x, 7));
    ASSERT_FALSE(game.map().ChessPieces().empty());
    EXPECT_EQ(game.map().ChessPieces().back()->Pos(), (Int2{c.cell, 7})) << c.x;
  }
}

TEST(ItemBar, ABarLongerThanTheScreenScrollsSoThatEveryIconCanBeReached) {
  TestGame game;
  StartQuietBoard(game);
  MiniShop& bar = Bar(game);
  // Four more than the slots, so the bar overflows whatever its slot count is.
  const size_t n = bar.SlotCount() + 4;
  for (size_t i = 0; i < n; ++i) Give(game, i % 2 ? K::CpPawn : K::Bomb_S);
  game.Frames(1);
  // The same pointers are used through all the scrolling, so scrolling has to show and hide the
  // icons, not make them anew.
  const std::vector<ItemHolder*> icons = bar.Icons();
  ASSERT_EQ(icons.size(), n);
  EXPECT_FALSE(icons.back()->Object().ActiveInTree());
  EXPECT_FALSE(bar.scrollBack->Object().ActiveInTree());
  ASSERT_TRUE(bar.scrollOn->Object().ActiveInTree());
  std::vector<bool> seen(n, false);
  // The limit of ten clicks ends the loop even if the button never goes away. What is visible is
  // noted before each click, so the view after the last click needs the extra pass below.
  for (int clicks = 0; clicks < 10 && bar.scrollOn->Object().ActiveInTree(); ++clicks) {
    for (size_t i = 0; i < n; ++i) seen[i] = seen[i] || icons[i]->Object().ActiveInTree();
    Click(game, bar.scrollOn->Object());
  }
  for (size_t i = 0; i < n; ++i) seen[i] = seen[i] || icons[i]->Object().ActiveInTree();
  EXPECT_EQ(seen, std::vector<bool>(n, true));
  EXPECT_TRUE(bar.scrollBack->Object().ActiveInTree());
  // The last icon, shown, is used like any other.
  Vec3 from = ScreenCentre(icons.back()->Object());
  game.engine().input.QueuePress(from);
  // A frame after each queued event lets press, move and release be handled one after another, as
  // in a real drag.
  game.Frames(1);
  game.engine().input.QueueMove(WorldOnScreen(game, 3, 5));
  game.Frames(1);
  game.engine().input.QueueRelease(WorldOnScreen(game, 3, 6));
  game.Frames(1);
  // One icon fewer means the drop was accepted; a refused icon would have gone back into the bar.
  EXPECT_EQ(bar.Icons().size(), n - 1);
}

TEST(ItemBarSave, SavesOneKindNumberALineInBarOrderWithADraggedIconAtItsPlace) {
  TestGame game;
  StartQuietBoard(game);
  for (K kind : {K::Bomb_S, K::CpAmazon, K::WarmGears_G}) Give(game, kind);
  // The lines are the kinds' enum numbers, so renumbering CollectableType would change what a
  // saved bar means.
  EXPECT_EQ(Bar(game).SaveItems(), (std::vector<std::string>{"16", "31", "15"}));
  // Lift the middle icon and hold it over the board.
  MiniShop& bar = Bar(game);
  const Vec3 from = ScreenCentre(bar.Icons()[1]->Object());
  game.engine().input.QueuePress(from);
  game.Frames(1);
  game.engine().input.QueueMove(WorldOnScreen(game, 3, 9));
  game.Frames(1);
  // Without this check the test could pass with the icon still lying in its row.
  ASSERT_TRUE(bar.Icons()[1]->IsDragged());
  // The dragged icon is no longer among the container's children, so saving from those alone would
  // lose "31" or change the order.
  EXPECT_EQ(bar.SaveItems(), (std::vector<std::string>{"16", "31", "15"}));
  EXPECT_EQ(bar.container->Object().Children().size(), 2u) << "it has left the row";
}

TEST(ItemBarSave, LoadsEachLineFromItsIndexFreeOfChargeAndRefusesAMalformedOneWhole) {
  TestGame game;
  StartQuietBoard(game);
  MiniShop& bar = Bar(game);
  game.manager().SetWhitePoints(7);
  Give(game, K::FreezeBoots_M);
  const std::vector<std::string> lines = {"37", "0", "End", "16", "28", "4"};
  // Reading starts at index 3, so "37", "0" and "End" are passed over, and 16, 28 and 4 are added
  // behind the icon already there. The 7 WhitePoints stay as they were.
  EXPECT_TRUE(bar.LoadItems(3, lines));
  EXPECT_EQ(BarKinds(game), (std::vector<K>{K::FreezeBoots_M, K::Bomb_S, K::CpQueen, K::WarmBoots_S}));
  EXPECT_EQ(game.manager().WhitePoints(), 7);
  // Index 6 equals the number of lines: nothing is left to read, which is valid. Index 7 below
  // lies past the end and is refused.
  EXPECT_TRUE(bar.LoadItems(6, lines)) << "an empty bar section";
  // In the first two lists a good "16" comes before the bad line and must not be added either, so
  // the lines have to be checked before the bar changes. The others hold a negative number, a
  // number that is refused as a kind, two numbers on a line, an exponent, and a value too large
  // for 32 bits.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"End", "16", "sixteen"}, {"End", "16", ""}, {"End", "-1"},
        {"End", "33"}, {"End", "16 17"}, {"End", "1e1"}, {"End", "99999999999"}}) {
    EXPECT_FALSE(bar.LoadItems(1, bad)) << bad.back();
    // Four is the one icon given plus the three loaded above.
    EXPECT_EQ(bar.Icons().size(), 4u) << "the bar stays as it was";
  }
  EXPECT_FALSE(bar.LoadItems(7, lines)) << "an index past the end";
}

}  // namespace
}  // namespace eg
