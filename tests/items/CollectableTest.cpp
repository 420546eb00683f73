/*
 * Checks items lying on the board, from placing them to their being collected or removed. Each
 * test starts a game with a quiet board and puts items on cells. It then reads the item itself, or
 * moves a piece onto it and listens to the map's collection event. Items are held by reference
 * while the map keeps the list, so the order of reading, moving and stepping frames matters
 * wherever an item may be destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "items/Collectable.h"
#include "types/CollectableType.h"
#include "items/DestructibleItem.h"
#include "support/QuietBoard.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// An item of another class and a DestructibleItem with no text both give an empty string, so an
// empty label does not tell the class.
std::string Label(const Collectable& item) {
  const auto* d = dynamic_cast<const DestructibleItem*>(&item);
  return d ? d->LabelText() : std::string();
}

TEST(CollectableTest, EveryKindHasATemplateOfItsClassAndOnlyGoldRubyTeleportShowTheirAmount) {
  TestGame game;
  StartQuietBoard(game);
  // Relies on None coming after the real kinds in the enum. Eight kinds go on a row from y = 6 up,
  // so each has its own cell: kind 19 lies at (3, 8).
  for (int kind = 0; kind < int(CollectableType::None); ++kind) {
    const auto type = CollectableType(kind);
    const int x = kind % 8, y = 6 + kind / 8;
    Collectable& item = game.PlaceItem(type, 15, x, y);
    EXPECT_EQ(item.Type(), type) << kind;
    EXPECT_EQ(item.Pos(), (Int2{x, y})) << kind;
    const Vec3 at = item.Object().Position();
    EXPECT_EQ(at.x, float(x)) << kind;
    EXPECT_EQ(at.y, float(y)) << kind;
    // These ranges are enum numbers, so reordering CollectableType breaks the test. Kinds 19 and
    // 20 are of the instant class but show no amount.
    const bool instant = kind >= 19 && kind <= 23;
    // The class name is compared as text, and its spelling differs from that of the C++ type
    // DestructibleItem.
    EXPECT_EQ(std::string(item.ClassName()), instant ? "DestructableItem" : "CollectableItem")
        << kind;
    const bool shows = kind >= 21 && kind <= 23;
    EXPECT_EQ(Label(item), shows ? "15" : "") << kind;
    if (shows) {
      EXPECT_EQ(item.Amount(), 15) << kind;
    }
  }
}

TEST(CollectableTest, TheLabelShowsTheAmountInDecimal) {
  TestGame game;
  StartQuietBoard(game);
  struct Case {
    CollectableType type;
    int amount;
    const char* label;
  };
  // Zero is still written out, and 1250 has no separator. Roll and Ad show nothing, yet must keep
  // the amount 7 they were given.
  const Case cases[] = {{CollectableType::Gold, 15, "15"},
                        {CollectableType::Ruby, 3, "3"},
                        {CollectableType::Teleport, 20, "20"},
                        {CollectableType::Gold, 0, "0"},
                        {CollectableType::Teleport, 1250, "1250"},
                        {CollectableType::Roll, 7, ""},
                        {CollectableType::Ad, 7, ""}};
  int x = 0;
  for (const Case& c : cases) {
    Collectable& item = game.PlaceItem(c.type, c.amount, x++, 8);
    EXPECT_EQ(Label(item), c.label) << int(c.type) << " " << c.amount;
    EXPECT_EQ(item.Amount(), c.amount) << int(c.type);
  }
}

// The game flow learns of every collection from the board, with the way the
// item's class asks to be used, while the item is still there.
TEST(CollectableTest, CollectingAnItemTellsTheBoardHowTheItemIsToBeUsed) {
  struct Case {
    CollectableType type;
    ItemCollected::Route route;
  };
  const Case cases[] = {{CollectableType::Bomb_M, ItemCollected::Route::ItemMenu},
                        {CollectableType::CpRook, ItemCollected::Route::ItemMenu},
                        {CollectableType::Gold, ItemCollected::Route::UseOnCell},
                        {CollectableType::Teleport, ItemCollected::Route::UseOnCell}};
  for (const Case& c : cases) {
    // A new game for each case, so that one item and one listener exist and exactly one event is
    // expected.
    TestGame game;
    StartQuietBoard(game);
    Map& map = game.map();
    ChessPiece& knight = game.Place(PieceType::Knight, 0, 2, 3);
    Collectable& item = game.PlaceItem(c.type, 4, 3, 5);
    // Read back from the item, not taken as the 4 passed in, and read before the move, since the
    // item may be gone afterwards.
    const int amount = item.Amount();
    std::vector<ItemCollected> seen;
    bool itemStillThere = false;
    map.OnItemCollected.Add([&](const ItemCollected& collected) {
      seen.push_back(collected);
      // Must be looked at inside the handler: once the move is over, the reference may point to a
      // destroyed item.
      itemStillThere = !item.Object().IsDestroyed();
    });
    // From (2,3) to (3,5) is one across and two up, a knight's move.
    MoveTo(map, knight, {3, 5});
    FramesUntil(game, [&] { return !knight.IsMoving(); });
    ASSERT_EQ(seen.size(), 1u) << int(c.type);
    EXPECT_EQ(seen[0].route, c.route) << int(c.type);
    EXPECT_EQ(seen[0].type, c.type);
    EXPECT_EQ(seen[0].team, Team::Player);
    EXPECT_EQ(seen[0].cell, (Int2{3, 5}));
    EXPECT_EQ(seen[0].amount, amount);
    EXPECT_TRUE(itemStillThere) << int(c.type);
  }
}

TEST(CollectableTest, KindNoneMakesNoItem) {
  TestGame game;
  StartQuietBoard(game);
  // Both the list and the cell are checked, so None may not leave the cell taken without an item
  // on it.
  game.map().GenerateCollectable(CollectableType::None, 1, 3, 8);
  EXPECT_TRUE(game.map().Collectables().empty());
  EXPECT_TRUE(game.map().IsPosEmpty(3, 8));
}

TEST(CollectableTest, RemoveDestroysTheItemsObjectAndLeavesTheListToTheCaller) {
  TestGame game;
  StartQuietBoard(game);
  Collectable& item = game.PlaceItem(CollectableType::Bomb_M, 1, 2, 9);
  // A plain reference could not be asked whether its item still exists, so the Ref is taken before
  // the removal.
  Ref<Collectable> ref(item);
  item.Remove();
  // The entry is still in the list right after Remove, so whoever calls it has to take the entry
  // out; the object itself is gone after one frame.
  EXPECT_EQ(game.map().Collectables().size(), 1u);
  game.Frames(1);
  EXPECT_FALSE(ref.Exists());
}

TEST(CollectableTest, AnItemLyingOnACellTakesItForThePlacementRules) {
  TestGame game;
  StartQuietBoard(game);
  Map& map = game.map();
  game.PlaceItem(CollectableType::Gold, 5, 0, 20);
  EXPECT_FALSE(map.IsPosEmpty(0, 20));
  // A cell of -1 asks for the first free cell from the top row's left.
  map.GenerateCollectable(CollectableType::Ruby, 1, -1, -1);
  ASSERT_EQ(map.Collectables().size(), 2u);
  // The search would have given (0, 20), but the gold lies there, so the ruby goes one cell to the
  // right.
  EXPECT_EQ(map.Collectables()[1]->Pos(), (Int2{1, 20}));
}

}  // namespace
}  // namespace eg
