#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "flow/CameraHandler.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "engine/Camera.h"
#include "support/KingAt.h"
#include "support/QuietBoard.h"
#include "support/SpawnText.h"
#include "support/TestGame.h"

namespace eg {
namespace {

constexpr int kGold = int(CollectableType::Gold);

// Follows the main camera to its object without a null check, so a game scene must already be
// loaded.
CameraHandler& Handler(TestGame& game) {
  return *game.scene().MainCamera()->Object().FindBehaviour<CameraHandler>();
}
float CameraY(TestGame& game) { return game.scene().MainCamera()->Object().Position().y; }

// The king goes from row 4 to row 5, which sets the camera off.
void StepKingUp(TestGame& game) {
  PutKing(game, 4, 4);
  // PutKing takes a grid cell but Drag takes world coordinates, so the scroll offset is added.
  // With an offset of 0 the drag runs from row 4 to row 5; with 4 it would run from 8 to 9.
  const float y = float(4 + game.map().YDisplacement());
  game.Drag(4, y, 4, y + 1);
}

std::vector<ChessPiece*> Enemies(Map& map, PieceType type) {
  std::vector<ChessPiece*> found;
  for (auto& r : map.ChessPieces())
    if (r && r->GetTeam() == Team::Opponent && r->Type() == type) found.push_back(r.Get());
  return found;
}

std::vector<Collectable*> Items(Map& map, CollectableType kind) {
  std::vector<Collectable*> found;
  for (auto& r : map.Collectables())
    if (r && r->Type() == kind) found.push_back(r.Get());
  return found;
}

// --- framing ----------------------------------------------------------------

struct FramingCase {
  int width, height;
  int row;  // 1-based, as in the table; 0 for a landscape screen
  float viewSize;
  float tableHeight;  // the table's camera height, which the view only ever rises from
  // Rows the camera climbs, and the board scrolls, in one step.
  int upDist;
  bool smallMap;
};

class CameraFraming : public ::testing::TestWithParam<FramingCase> {};

// A portrait screen takes the nearest shape's view size and step and rises
// from its height to stand the board on the item bar (HudLayoutTest sees
// where); a landscape one shows the rows a portrait phone shows.
TEST_P(CameraFraming, TheNearestScreenShapeSetsViewHeightAndStep) {
  const FramingCase& c = GetParam();
  TestGame::Options options;
  options.screenWidth = c.width;
  options.screenHeight = c.height;
  TestGame game(options);
  game.StartGame();
  const Camera& camera = *game.scene().MainCamera();
  CameraHandler& handler = Handler(game);
  EXPECT_EQ(handler.FramingRow() + 1, c.row);
  EXPECT_FLOAT_EQ(camera.viewSize, c.viewSize);
  EXPECT_GE(CameraY(game), c.tableHeight);
  EXPECT_FLOAT_EQ(CameraY(game), handler.BaseHeight());
  EXPECT_EQ(handler.upDist, c.upDist);
  EXPECT_EQ(handler.smallMap, c.smallMap);
}

const float kLandscapeView = CameraHandler::PortraitRowsShown() / 2;

INSTANTIATE_TEST_SUITE_P(
    ScreenSizes, CameraFraming,
    ::testing::Values(FramingCase{1080, 2340, 1, 9.5f, 5.25f, 4, false},
                      FramingCase{1080, 1920, 7, 7.35f, 3.9f, 4, false},
                      FramingCase{1536, 2048, 10, 5.4f, 2.8f, 2, true},
                      // 0.61 is nearer to 5:3 (0.6) than to 16:10 (0.625)
                      FramingCase{610, 1000, 11, 6.9f, 3.7f, 2, true},
                      FramingCase{1080, 1620, 9, 6.2f, 3.2f, 2, true},
                      // row 0's lower edge on the window's: the view's lower edge
                      FramingCase{1600, 900, 0, kLandscapeView, kLandscapeView - 0.5f, 4, false},
                      FramingCase{1024, 768, 0, kLandscapeView, kLandscapeView - 0.5f, 4, false}));

TEST(CameraFramingTable, APortraitPhoneShowsSixteenRowsBetweenItsBars) {
  EXPECT_GE(CameraHandler::PortraitRowsShown(), 16.0f);
  EXPECT_LT(CameraHandler::PortraitRowsShown(), 16.5f);
}

TEST(CameraFramingTable, AnyAspectGetsTheNearestRowAndTheTableIsNotInRatioOrder) {
  EXPECT_EQ(CameraHandler::NearestFraming(0.61f), 10);
  // 0.62 is 0.005 from 16:10 (0.625) but 0.02 from 5:3 (0.6), so a change of 0.01 in the ratio
  // moves the answer from index 10 to index 7. A search that assumed sorted ratios would fail
  // here.
  EXPECT_EQ(CameraHandler::NearestFraming(0.62f), 7);
  // A ratio below the whole table gets the narrowest shape instead of failing.
  EXPECT_EQ(CameraHandler::NearestFraming(0.1f), 0);
  EXPECT_EQ(CameraHandler::NearestFraming(1.7f), 9);  // a landscape window: 4:3 is nearest
}

// --- the glide ----------------------------------------------------------------

TEST(CameraGlide, TheCameraGlidesFourRowsOverTheKingsMoveTimeOfGameTime) {
  TestGame game;
  StartQuietBoard(game);
  game.king().SetMoveTime(2);
  const float start = CameraY(game);
  StepKingUp(game);
  EXPECT_EQ(game.manager().Score(), 1);
  // The release frame began the glide; one second later it is halfway.
  game.Seconds(1);
  EXPECT_NEAR(CameraY(game), start + 2, 0.08f);
  EXPECT_EQ(game.map().YDisplacement(), 0);

  game.engine().time.timeScale = 0;  // paused: the glide stands still
  const float held = CameraY(game);
  game.Seconds(3);
  EXPECT_FLOAT_EQ(CameraY(game), held);
  EXPECT_EQ(game.map().YDisplacement(), 0);

  game.engine().time.timeScale = 1;
  game.Seconds(0.9);
  EXPECT_EQ(game.map().YDisplacement(), 0);
  game.Seconds(0.15);
  EXPECT_FLOAT_EQ(CameraY(game), start + 4);
  EXPECT_EQ(game.map().YDisplacement(), 4);
  EXPECT_EQ(Handler(game).OldKingY(), 0);
}

TEST(CameraGlide, AKingMovingWithinTheLowRowsBelowItsBestScoresNothingAndNeverMovesTheCamera) {
  TestGame game;
  StartQuietBoard(game);
  PutKing(game, 4, 3);
  game.Drag(4, 3, 4, 4);  // a new best row: a point, but no glide
  game.Seconds(2.5);
  EXPECT_EQ(game.manager().Score(), 1);
  game.Drag(4, 4, 3, 3);
  game.Seconds(2.5);
  EXPECT_EQ(game.king().Pos(), (Int2{3, 3}));
  EXPECT_EQ(game.manager().Score(), 1);
  EXPECT_FLOAT_EQ(CameraY(game), Handler(game).BaseHeight());
  EXPECT_EQ(game.map().YDisplacement(), 0);
}

// --- one camera step ----------------------------------------------------------

TEST(CameraStep, FourScrollsLowerEverythingByFourAndOneSpawnFollows) {
  TestGame game;
  SpawnText::Band band;
  band.pieces = {{1, "r"}};
  band.items = {{1, kGold, 7}};
  game.engine().resources.Override("spawns", SpawnText::Write({band}));
  StartQuietBoard(game);
  Map& map = game.map();
  ChessPiece& bishop = game.Place(PieceType::Bishop, 1, 1, 10);
  ChessPiece& knight = game.Place(PieceType::Knight, 1, 6, 19);
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 8);
  Collectable& ruby = game.PlaceItem(CollectableType::Ruby, 1, 3, 12);
  const std::set<Tile*> tilesBefore(map.Tiles().begin(), map.Tiles().end());

  StepKingUp(game);
  EXPECT_EQ(map.YDisplacement(), 0);  // nothing scrolls before the glide ends
  EXPECT_TRUE(Enemies(map, PieceType::Rook).empty());
  game.Seconds(1.05);

  EXPECT_EQ(map.YDisplacement(), 4);
  EXPECT_EQ(game.king().Pos(), (Int2{4, 1}));
  EXPECT_EQ(bishop.Pos(), (Int2{1, 6}));
  EXPECT_EQ(bishop.OldPos(), (Int2{1, 6}));
  EXPECT_EQ(knight.Pos(), (Int2{6, 15}));
  EXPECT_EQ(rook.Pos(), (Int2{0, 4}));
  EXPECT_EQ(ruby.Pos(), (Int2{3, 8}));
  // World positions stay; the view moved instead.
  EXPECT_EQ(bishop.Object().Position(), (Vec3{1, 10, ChessPiece::kRestDepth}));

  const auto rooks = Enemies(map, PieceType::Rook);
  ASSERT_EQ(rooks.size(), 1u) << "one spawn for the whole step";
  EXPECT_EQ(rooks[0]->Pos(), (Int2{0, 20}));
  EXPECT_EQ(rooks[0]->Object().Position(), (Vec3{0, 24, ChessPiece::kRestDepth}));
  const auto gold = Items(map, CollectableType::Gold);
  ASSERT_EQ(gold.size(), 1u);
  EXPECT_EQ(gold[0]->Amount(), 7);
  EXPECT_GE(gold[0]->Pos().y, 17);

  const std::set<Tile*> tilesAfter(map.Tiles().begin(), map.Tiles().end());
  EXPECT_EQ(tilesAfter, tilesBefore);
  EXPECT_EQ(map.Tiles().size(), 168u);
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      const Tile* t = map.TileAt(x, y);
      EXPECT_EQ(t->Pos(), (Int2{x, y + 4})) << x << "," << y;
      EXPECT_EQ(t->Object().Position(), (Vec3{float(x), float(y + 4), 0})) << x << "," << y;
    }
}

TEST(CameraStep, ASquatScreenStepsTwoRowsAndSpawnsOnce) {
  TestGame::Options options;
  options.screenWidth = 1536;
  options.screenHeight = 2048;
  TestGame game(options);
  SpawnText::Band band;
  band.pieces = {{1, "q"}};
  band.items = {{1, int(CollectableType::None), 1}};
  game.engine().resources.Override("spawns", SpawnText::Write({band}));
  StartQuietBoard(game);
  const float start = CameraY(game);
  StepKingUp(game);
  game.Seconds(1.05);
  EXPECT_EQ(game.map().YDisplacement(), 2);
  EXPECT_EQ(game.king().Pos(), (Int2{4, 3}));
  EXPECT_FLOAT_EQ(CameraY(game), start + 2);
  EXPECT_EQ(Enemies(game.map(), PieceType::Queen).size(), 1u);
}

// --- the win ------------------------------------------------------------------

struct WinCase {
  // Becomes the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // The king's step adds one point to this before the win is judged.
  int scoreBefore;
  bool savedGame;
  bool won;
};

class CameraStepWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(CameraStepWin, ReachingTheMaxScoreWinsAtTheEndOfTheStep) {
  const WinCase& c = GetParam();
  TestGame game;
  // Score 0 has its own band, so the spawn shows which score it was made for.
  SpawnText::Band low, high;
  low.percentage = 0.016f;
  low.pieces = {{1, "p"}};
  low.items = {{1, kGold, 3}};
  high.pieces = {{1, "q"}};
  high.items = {{1, kGold, 9}};
  game.engine().resources.Override("spawns", SpawnText::Write({low, high}));
  StartQuietBoard(game);
  GameManager& gm = game.manager();
  Engine& engine = game.engine();
  gm.SetScore(c.scoreBefore);
  engine.prefs.SetInteger("LastScore", 2400);
  if (c.savedGame) {
    ASSERT_TRUE(engine.files.WriteAllLines(GameManager::kSavedGameFile, {"saved"}));
  }

  StepKingUp(game);
  EXPECT_EQ(gm.Score(), c.scoreBefore + 1);
  EXPECT_FALSE(gm.Ui().winGameWindow->ActiveFlag()) << "the win waits for the end of the step";
  EXPECT_EQ(engine.time.timeScale, 1);
  game.Seconds(1.05);

  EXPECT_EQ(game.map().YDisplacement(), 4);
  EXPECT_EQ(gm.Ui().winGameWindow->ActiveFlag(), c.won);
  EXPECT_EQ(engine.prefs.GetInteger("LastScore", -1), c.won ? 0 : 2400);
  EXPECT_EQ(gm.Score(), c.won ? 0 : c.scoreBefore + 1);
  EXPECT_EQ(engine.files.Exists(GameManager::kSavedGameFile), c.savedGame && !c.won);
  EXPECT_EQ(engine.time.timeScale, c.won ? 0 : 1);
  EXPECT_EQ(gm.Ui().blockadeUI->ActiveFlag(), c.won);
  // One spawn either way, for the score as it now stands.
  const PieceType spawned = c.won ? PieceType::Pawn : PieceType::Queen;
  const PieceType other = c.won ? PieceType::Queen : PieceType::Pawn;
  EXPECT_EQ(Enemies(game.map(), spawned).size(), 1u);
  EXPECT_TRUE(Enemies(game.map(), other).empty());
  const auto gold = Items(game.map(), CollectableType::Gold);
  ASSERT_EQ(gold.size(), 1u);
  EXPECT_EQ(gold[0]->Amount(), c.won ? 3 : 9);
}

// 2499 becomes 2500 and wins, while 2497 becomes 2498 and does not. Starting from 2498 would not
// do for the last case: reaching 2499 stores a checkpoint, which would replace the 2400 the test
// looks for.
INSTANTIATE_TEST_SUITE_P(
    Scores, CameraStepWin,
    ::testing::Values(WinCase{"WonWithASavedGame", 2499, true, true},
                      WinCase{"WonWithoutASavedGame", 2499, false, true},
                      WinCase{"BeyondTheMax", 2600, true, true},
                      WinCase{"OnePointShort", 2497, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A quick king can set out again before the step it started has scrolled the
// board. The new move is judged on the board as that step will leave it.
TEST(CameraStep, ASecondMoveBeforeTheStepEndsIsJudgedOnTheScrolledBoard) {
  TestGame game;
  StartQuietBoard(game);
  King& king = game.king();
  king.SetMoveTime(3);  // the glide takes 3 s, one cell of travel about 2.64 s
  king.SetWaitTime(0.05f);
  const float base = CameraY(game);
  StepKingUp(game);   // to row 5: a step of 4 rows begins
  game.Seconds(2.8);  // arrived and rested, the glide not yet over
  ASSERT_FALSE(king.IsMoving() || king.IsWaiting());
  ASSERT_EQ(game.map().YDisplacement(), 0);
  game.Drag(4, 5, 4, 6);  // row 6 now, row 2 once the step is done
  game.Seconds(8);
  ASSERT_EQ(game.engine().ActiveScene()->Name(), "Game") << "the king was scrolled off the board";
  EXPECT_EQ(game.map().YDisplacement(), 4);
  EXPECT_EQ(king.Pos(), (Int2{4, 2}));
  EXPECT_FLOAT_EQ(CameraY(game), base + 4);
  EXPECT_EQ(game.manager().Score(), 2);
}

}  // namespace
}  // namespace eg
