/*
 * Checks how the board's tiles get their names, score levels and sprites, and how piece sprites
 * are set from lists. Most tests start a whole TestGame, change the score or the skin, scroll the
 * map with MoveUp, and then read the sprites back from the grid. The order of those calls matters:
 * a tile takes its level and skin when it is made or recycled, so a change shows only in rows that
 * come after it. Scrolling shifts the grid, so what was at row 5 is read at row 4 after one
 * MoveUp.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "board/TileCreator.h"
#include "flow/GameManager.h"
#include "types/SpriteBundle.h"
#include "engine/WorldSprite.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// The level is the first digit after the art name: "tile:meadow:1:2".
int TileLevel(const Tile& tile) {
  // The digit is found from the end of the name, so the art's own name may have any length: in
  // "tile:meadow:1:2" the last colon stands before the 2, and the character before that colon is
  // the level, 1.
  const std::string& s = tile.spriteRenderer->sprite;
  const auto colon = s.rfind(':');
  return colon >= 2 ? s[colon - 1] - '0' : -1;
}

// The list runs level by level, spritesDiversity names to each: level 0 has entries 0 and 1, level
// 1 has entries 2 and 3, level 2 has entries 4 and 5. The letter of a name therefore tells the
// level and the digit the variant.
SpriteBundle TwoVariantSkin() {
  SpriteBundle b;
  b.id = "TestTiles";
  b.spritesDiversity = 2;
  b.sprites = {"a0", "a1", "b0", "b1", "c0", "c1"};
  return b;
}

// The names are in the dumps: they must stay printf's "[%d:%d]".
TEST(TileCreatorNames, ACellIsNamedAsPrintfWritesIt) {
  // Every pair of these is tried. INT32_MIN is here because its magnitude does not fit in an
  // int32_t, so digits made by negating the number first would come out wrong.
  const int32_t values[] = {0, 7, -1, 10, -10, 123456, INT32_MIN, INT32_MAX};
  for (int32_t x : values)
    for (int32_t y : values) {
      // The longest name, "[-2147483648:-2147483648]", takes 25 characters and the closing null,
      // so 32 is enough.
      char expected[32];
      std::snprintf(expected, sizeof expected, "[%d:%d]", x, y);
      EXPECT_EQ(TileCreator::CellName(x, y), expected);
    }
}

TEST(TileCreatorLevel, TheLevelFollowsTheScoreInThirdsOfTheWinningScore) {
  struct Case {
    int score;
    int level;
  };
  // The scores stand on both sides of each step: 832 / 833 is 0, 833 / 833 is 1 and 1666 / 833 is
  // 2. Plain division would give 3 for 2500 and a negative level for -900, so the level must also
  // be held to 0 to 2.
  const Case cases[] = {{0, 0},    {832, 0},  {833, 1},    {1665, 1},
                        {1666, 2}, {2500, 2}, {100000, 2}, {-900, 0}};
  // One game serves all the cases, so the last one also shows that the level comes down again when
  // the score falls from 100000 to -900.
  TestGame game;
  game.StartGame();
  TileCreator& creator = *game.map().Creator();
  for (const Case& c : cases) {
    game.manager().SetScore(c.score);  // the creator listens to the score
    EXPECT_EQ(creator.Level(), c.level) << c.score;
  }
}

TEST(TileCreatorLevel, TheFirstTilesTakeTheLevelOfTheStoredScore) {
  for (const auto& [score, level] : std::map<int, int>{{832, 0}, {833, 1}, {1666, 2}}) {
    TestGame game;
    // The score must be stored before StartGame, which makes the first tiles; set afterwards it
    // would come too late for them.
    game.engine().prefs.SetInteger("LastScore", score);
    game.StartGame();
    for (const Tile* t : game.map().Tiles()) ASSERT_EQ(TileLevel(*t), level) << score;
  }
}

TEST(TileCreatorLevel, OnlyTilesMadeLaterTakeANewLevel) {
  TestGame game;
  game.StartGame();
  game.king().SetPos({4, 10});
  // 1700 is past 1666, so the creator is at level 2 while the tiles already on the board keep
  // level 0.
  game.manager().SetScore(1700);
  for (const Tile* t : game.map().Tiles()) ASSERT_EQ(TileLevel(*t), 0);
  game.map().MoveUp();
  // Row 20 is the top of the grid and holds the one recycled row; row 19 holds tiles made before
  // the score changed.
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(TileLevel(*game.map().TileAt(x, 20)), 2);
    EXPECT_EQ(TileLevel(*game.map().TileAt(x, 19)), 0);
  }
}

TEST(TileCreatorSprites, ASpriteIsAnyVariantOfTheCurrentLevelOnly) {
  TestGame game;
  game.StartGame();
  game.map().SetTilesSprites(TwoVariantSkin());
  TileCreator& creator = *game.map().Creator();
  const std::map<int, std::set<std::string>> expected = {
      {0, {"a0", "a1"}}, {1, {"b0", "b1"}}, {2, {"c0", "c1"}}};
  for (const auto& [level, sprites] : expected) {
    // Called directly, without the game manager; 0, 833 and 1666 are the first scores of the three
    // levels.
    creator.ScoreChanged(level * 833);
    std::set<std::string> seen;
    // Comparing whole sets checks both ways: no name of another level turns up, and with 200 draws
    // both variants are expected to.
    for (int i = 0; i < 200; ++i) seen.insert(creator.GetSprite());
    EXPECT_EQ(seen, sprites) << level;
  }
}

TEST(TileCreatorSprites, ANewTileSkinDressesRecycledTilesAndLeavesTheOthers) {
  TestGame game;
  game.StartGame();
  game.king().SetPos({4, 10});
  // Copied, not referenced, so that it still holds the old name if the tile's sprite changes.
  const std::string before = game.map().TileAt(3, 5)->spriteRenderer->sprite;
  {
    // The skin given here is gone before the tiles that use it are made.
    const SpriteBundle skin = TwoVariantSkin();
    game.map().SetTilesSprites(skin);
  }
  game.map().MoveUp();
  for (int x = 0; x < 8; ++x) {
    const std::string top = game.map().TileAt(x, 20)->spriteRenderer->sprite;
    EXPECT_TRUE(top == "a0" || top == "a1") << top;
  }
  EXPECT_EQ(game.map().TileAt(3, 4)->spriteRenderer->sprite, before);
}

TEST(TileCreatorSprites, RecycledTilesContinueTheRowsAfterTheLastTile) {
  TestGame game;
  game.StartGame();
  game.king().SetPos({4, 10});
  game.map().MoveUp();
  game.map().MoveUp();
  for (int x = 0; x < 8; ++x) {
    // TileAt counts rows within the grid, while Pos goes on counting through the scrolls: after
    // two of them grid row 19 is cell row 21. A cell is one world unit, so the object's position
    // has the same numbers.
    EXPECT_EQ(game.map().TileAt(x, 19)->Pos(), (Int2{x, 21}));
    EXPECT_EQ(game.map().TileAt(x, 20)->Pos(), (Int2{x, 22}));
    EXPECT_EQ(game.map().TileAt(x, 20)->Object().Position(), (Vec3{float(x), 22, 0}));
  }
}

// What a tile shows and where, in the grid's order.
struct TileLook {
  std::string name, sprite;
  Int2 pos;
  Vec3 at;
  float shade;
  int level;
  // Compares member by member, the floats exactly, so a shade that is only nearly equal counts as
  // a difference.
  bool operator==(const TileLook&) const = default;
};

std::vector<TileLook> Looks(const Map& map) {
  std::vector<TileLook> looks;
  for (const Tile* t : map.Tiles())
    looks.push_back({t->Object().Name(), t->spriteRenderer->sprite, t->Pos(), t->Object().Position(),
                     t->spriteRenderer->shade, t->Level()});
  return looks;
}

// A resumed game scrolls all its rows at once: the board, and the random
// numbers after it, must come out as if they had scrolled one by one,
// fewer rows than the board is high, as many, and many times more.
TEST(TileCreatorSprites, ManyRowsAtOnceLookAsRowByRow) {
  // At 40 rows, scrolling one by one has recycled each of the grid's 21 rows once and 19 of them a
  // second time, so the larger counts cover tiles that are dressed repeatedly.
  for (int rows : {1, 5, 12, 13, 40, 385}) {
    TestGame oneByOne, atOnce;
    for (TestGame* game : {&oneByOne, &atOnce}) {
      game->StartGame();
      game->king().SetPos({4, 10});
      game->map().SetTilesSprites(TwoVariantSkin());
      game->manager().SetScore(900);  // a level other than the first tiles'
    }
    for (int i = 0; i < rows; ++i) oneByOne.map().MoveUp();
    atOnce.map().MoveUp(rows);
    EXPECT_EQ(Looks(atOnce.map()), Looks(oneByOne.map())) << rows;
    EXPECT_EQ(atOnce.map().YDisplacement(), oneByOne.map().YDisplacement()) << rows;
    // Draws the next number from each game. Had the two ways used up a different count of random
    // numbers, the sequences would be out of step, and the wide range makes a chance match
    // unlikely.
    EXPECT_EQ(atOnce.engine().random.Between(0, 1 << 30), oneByOne.engine().random.Between(0, 1 << 30))
        << rows;
  }
}

TEST(MapPieceSprites, ThePieceListsAreSetByTeamAndTheKingTakesTheKingEntry) {
  TestGame game;
  game.StartGame();
  std::vector<std::string> light, dark;
  // Each entry carries its own index, so a sprite's name shows both the list and the piece code it
  // was looked up with.
  for (int code = 0; code < 8; ++code) {
    light.push_back("L" + std::to_string(code));
    dark.push_back("D" + std::to_string(code));
  }
  game.map().SetCPSSprites(light, dark);
  // The king is already on the board and changes at once; the pieces placed below take their
  // sprites from the stored lists.
  EXPECT_EQ(game.king().SpRenderer()->sprite, "L5");
  EXPECT_EQ(game.Place(PieceType::Knight, 0, 2, 3).SpRenderer()->sprite, "L2");
  EXPECT_EQ(game.Place(PieceType::Knight, 1, 2, 12).SpRenderer()->sprite, "D2");
  EXPECT_EQ(game.Place(kAmazonCode, 1, 5, 12).SpRenderer()->sprite, "D7");
}

TEST(MapPieceSprites, AListTooShortForTheKingLeavesTheKingAsItWas) {
  TestGame game;
  game.StartGame();
  const std::string king = game.king().SpRenderer()->sprite;
  // Three entries cover codes 0 to 2, and the king's is 5. The short list is still stored, as the
  // size of 3 below shows, so pieces made later look in it.
  game.map().SetCPSSprites({"p", "r", "n"}, {"P"});
  EXPECT_EQ(game.king().SpRenderer()->sprite, king);
  EXPECT_EQ(game.map().Content().playerPiecesSprites.size(), 3u);
  // No sprite for a bishop: no piece is made, and the log says why.
  const size_t pieces = game.map().ChessPieces().size();
  game.map().GenerateChessPiece(PieceType::Bishop, 1, 12, Team::Opponent, 1, 1);
  EXPECT_EQ(game.map().ChessPieces().size(), pieces);
  EXPECT_TRUE(game.engine().log.Contains("No sprite for piece code 3: no piece made"));
}

}  // namespace
}  // namespace eg
