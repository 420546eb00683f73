#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/AutoItemUser.h"
#include "app/AutoMoveChooser.h"
#include "app/AutoPlayer.h"
#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "items/ItemHolder.h"
#include "menus/FortuneWheel.h"
#include "scenes/GameScenes.h"
#include "support/ItemBar.h"
#include "support/KingAt.h"
#include "support/QuietBoard.h"
#include "support/TestGame.h"

namespace eg {
namespace {

struct Enemy {
  PieceType type;
  Int2 cell;
  bool moving = false;
};

// Allowed holds every acceptable target, so a case does not depend on how the chooser breaks ties
// between equally good cells.
struct ChoiceCase {
  const char* name;
  Int2 king;
  std::vector<Enemy> enemies;
  std::set<std::pair<int, int>> allowed;  // empty: no move at all
};

class AutoMoveChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(AutoMoveChoice, TheKingTakesWhatIsSafeAndNeverStepsIntoReach) {
  const ChoiceCase& c = GetParam();
  TestGame game;
  StartQuietBoard(game);
  PutKing(game, c.king.x, c.king.y);
  for (const Enemy& e : c.enemies) game.Place(e.type, 1, e.cell.x, e.cell.y).SetIsMoving(e.moving);

  const auto choice = AutoMoveChooser::Choose(game.map());
  if (c.allowed.empty()) {
    EXPECT_FALSE(choice) << "chose " << choice->to.x << "," << choice->to.y;
    return;
  }
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->piece.Raw(), &game.king());
  EXPECT_EQ(c.allowed.count({choice->to.x, choice->to.y}), 1u)
      << "chose " << choice->to.x << "," << choice->to.y;
}

INSTANTIATE_TEST_SUITE_P(
    Positions, AutoMoveChoice,
    ::testing::Values(
        ChoiceCase{
            "StepsOutOfARooksLineAndUp", {4, 4}, {{PieceType::Rook, {4, 7}}}, {{3, 5}, {5, 5}}},
        ChoiceCase{"TakesALooseKnight", {4, 4}, {{PieceType::Knight, {5, 5}}}, {{5, 5}}},
        ChoiceCase{"LeavesAGuardedPawn",
                   {4, 4},
                   {{PieceType::Pawn, {4, 5}}, {PieceType::Pawn, {5, 6}}},
                   {{3, 5}, {5, 5}}},
        // A piece still on its way takes whatever waits on its cell when it lands.
        ChoiceCase{"NeverMeetsAnEnemyOnItsWay",
                   {4, 4},
                   {{PieceType::Pawn, {4, 5}, true}},
                   {{3, 5}, {5, 5}}},
        // An enemy on its way to the king takes it on landing: the king runs,
        // even down, and not into the rook's row above.
        ChoiceCase{"RunsFromAnEnemyLandingOnIt",
                   {4, 4},
                   {{PieceType::Knight, {4, 4}, true}, {PieceType::Rook, {0, 5}}},
                   {{3, 4}, {5, 4}, {3, 3}, {4, 3}, {5, 3}}},
        ChoiceCase{"WaitsWhenEveryCellIsInReach",
                   {4, 4},
                   {{PieceType::Rook, {0, 5}},
                    {PieceType::Rook, {0, 3}},
                    {PieceType::Rook, {3, 10}},
                    {PieceType::Rook, {5, 10}}},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A free pawn steps straight down to the cell below it; a king that sets
// out for that cell lands first and is taken when the pawn lands after its
// moment of guard.
TEST(AutoMoveChooser, TheKingNeverRacesAFreeEnemyToACell) {
  TestGame game;
  StartQuietBoard(game);
  PutKing(game, 4, 4);
  game.Place(PieceType::Pawn, 1, 3, 6, 2.0f);  // its step to (3, 5) takes 1.8 s
  game.Place(PieceType::Pawn, 1, 6, 6, 2.0f);  // it reaches (5, 5) and (7, 5)
  const auto choice = AutoMoveChooser::Choose(game.map());
  if (choice) {
    EXPECT_NE(choice->to, (Int2{3, 5}));
    EXPECT_NE(choice->to, (Int2{5, 5}));
  }
}

// The player's rook shields the king from a bishop's diagonal: taking a
// loose pawn with it would let the bishop take the king.
TEST(AutoMoveChooser, APieceNeverOpensALineToTheKing) {
  TestGame game;
  StartQuietBoard(game);
  PutKing(game, 4, 4);
  game.king().SetIsWaiting(true);  // only the rook may move
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 5, 5);
  game.Place(PieceType::Bishop, 1, 7, 7);
  game.Place(PieceType::Pawn, 1, 5, 7);
  Map& map = game.map();
  ASSERT_FALSE(AutoMoveChooser::Attacked(map, {4, 4}, {4, 4}));
  const auto choice = AutoMoveChooser::Choose(map);
  EXPECT_FALSE(choice && choice->piece.Raw() == &rook)
      << "the rook left for " << choice->to.x << "," << choice->to.y;
}

// With the king in danger a piece that takes the attacker saves it.
TEST(AutoMoveChooser, TakingTheKingsAttackerIsARescue) {
  TestGame game;
  StartQuietBoard(game);
  PutKing(game, 4, 4);
  game.king().SetIsWaiting(true);
  game.Place(PieceType::Knight, 0, 1, 6);
  game.Place(PieceType::Rook, 1, 2, 4);  // on the king's row; the knight reaches it
  const AutoMoveChooser::Danger danger = AutoMoveChooser::KingDanger(game.map());
  EXPECT_EQ(danger.attackers, (std::vector<Int2>{{2, 4}}));
  EXPECT_FALSE(danger.kingFree);
  const auto choice = AutoMoveChooser::Choose(game.map());
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->to, (Int2{2, 4}));
  EXPECT_TRUE(choice->rescue);
}

TEST(AutoMoveChooser, APiecesLeftLowClimbsBeforeTheNextScrollTakesIt) {
  TestGame game;
  StartQuietBoard(game);
  PutKing(game, 4, 10);
  game.king().SetIsWaiting(true);  // only the rook may move now
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 1);
  const auto choice = AutoMoveChooser::Choose(game.map());
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->piece.Raw(), &rook);
  EXPECT_EQ(choice->to.x, 0);
  EXPECT_GE(choice->to.y, 4);
}

TEST(AutoMoveChooser, AttackersSeeThroughTheCellThePieceLeaves) {
  TestGame game;
  StartQuietBoard(game);
  PutKing(game, 4, 4);
  game.Place(PieceType::Rook, 1, 4, 8);
  game.Place(PieceType::Pawn, 0, 4, 5);  // the player's pawn shields the king
  Map& map = game.map();
  // The last argument is the cell to treat as empty. Here it is the king's own, so the pawn on (4,
  // 5) still blocks the rook on (4, 8).
  EXPECT_FALSE(AutoMoveChooser::Attacked(map, {4, 4}, {4, 4}));
  // With the pawn gone from (4, 5) the rook's line reaches the king.
  EXPECT_TRUE(AutoMoveChooser::Attacked(map, {4, 4}, {4, 5}));
  // Attackers are given by the cells they stand on, and the rook reaches (4, 6) through the empty
  // (4, 7).
  EXPECT_EQ(AutoMoveChooser::Attackers(map, {4, 6}, {4, 6}), (std::vector<Int2>{{4, 8}}));
}

// --- the items that save the king ----------------------------------------------

struct RescueCase {
  const char* name;
  std::vector<CollectableType> bar;
  std::set<std::pair<int, int>> cells;  // where the icon used may go
  CollectableType used;
};

class ItemRescue : public ::testing::TestWithParam<RescueCase> {};

// The king, waiting at (4, 4), is attacked down its column by a rook at
// (4, 8) that stands still, and by nothing else.
TEST_P(ItemRescue, TheBestIconForTheKingsDangerGoesWhereItSavesIt) {
  const RescueCase& c = GetParam();
  TestGame game;
  StartQuietBoard(game);
  PutKing(game, 4, 4);
  game.king().SetIsWaiting(true);
  game.Place(PieceType::Rook, 1, 4, 8);
  for (CollectableType kind : c.bar) Give(game, kind);
  game.Frames(1);  // the bar lays its icons out
  const AutoMoveChooser::Danger danger = AutoMoveChooser::KingDanger(game.map());
  ASSERT_EQ(danger.attackers, (std::vector<Int2>{{4, 8}}));
  AutoItemUser items;
  const auto drag = items.RescueToUse(game.map(), Bar(game), 20, danger);
  if (c.cells.empty()) {
    EXPECT_FALSE(drag);
    return;
  }
  ASSERT_TRUE(drag);
  EXPECT_EQ(c.cells.count({drag->to.x, drag->to.y}), 1u) << drag->to.x << "," << drag->to.y;
  const ItemHolder* used = nullptr;
  for (const ItemHolder* icon : Bar(game).Icons())
    if (ScreenCentre(icon->Object()) == drag->from) used = icon;
  ASSERT_TRUE(used);
  EXPECT_EQ(used->Item(), c.used);
}

using CT = CollectableType;

INSTANTIATE_TEST_SUITE_P(
    Bars, ItemRescue,
    ::testing::Values(
        // A 3 × 3 bomb must be centred within a cell of the rook.
        RescueCase{"ABombOntoTheAttacker",
                   {CT::CpPawn, CT::Bomb_S},
                   {{3, 7}, {4, 7}, {5, 7}, {3, 8}, {4, 8}, {5, 8}, {3, 9}, {4, 9}, {5, 9}},
                   CT::Bomb_S},
        RescueCase{"ANewPieceIntoItsLine",
                   {CT::WarmBoots_S, CT::CpPawn},
                   {{4, 5}, {4, 6}, {4, 7}},
                   CT::CpPawn},
        RescueCase{"AFreezeOntoIt",
                   {CT::FreezeBoots_M},
                   {{2, 6}, {3, 6}, {4, 6},  {5, 6},  {6, 6},  {2, 7},  {3, 7}, {4, 7}, {5, 7},
                    {6, 7}, {2, 8}, {3, 8},  {4, 8},  {5, 8},  {6, 8},  {2, 9}, {3, 9}, {4, 9},
                    {5, 9}, {6, 9}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}},
                   CT::FreezeBoots_M},
        RescueCase{"WarmthSavesNothing", {CT::WarmBoots_S, CT::WarmGears_M}, {}, CT::None}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the player ---------------------------------------------------------------

void Play(TestGame& game, AutoPlayer& player, int frames) {
  for (int i = 0; i < frames && !player.Finished(); ++i) {
    // The player has to act before the frame, so that the frame handles its input.
    player.BeforeFrame();
    game.Frames(1);
  }
  // Without this last look, whatever happened in the final frame would be missing from the
  // summary.
  player.Observe();
}

TEST(AutoPlayer, StartsARunFromTheMenuAndDismissesTheStartScreen) {
  TestGame game;
  game.engine().LoadSceneNow(GameScenes::kMenu);
  AutoPlayer player(game.engine());
  Play(game, player, 30);
  ASSERT_EQ(game.engine().ActiveScene()->Name(), GameScenes::kGame);
  EXPECT_FALSE(game.manager().Ui().StartGameUI->ActiveFlag());
  EXPECT_FALSE(player.Finished());
  for (const std::string& line : game.engine().log.Since(0))
    EXPECT_EQ(line.find("did not take"), std::string::npos) << line;
}

TEST(AutoPlayer, CollectsAnAdItemWatchesTheRewardedAdToItsEndAndSpinsTheWheel) {
  TestGame::Options options;
  options.seed = 4;  // a start that asks for no interstitial
  options.houseAds = true;
  options.adSettings = {{"ad-reward-seconds", "2"}};
  TestGame game(options);
  StartQuietBoard(game);
  PutKing(game, 4, 4);
  // The item lies straight ahead of the king, one step from (4, 4).
  game.PlaceItem(CollectableType::Ad, 1, 4, 5);
  AutoPlayer player(game.engine());
  Play(game, player, 60 * 12);
  std::vector<std::string> adLines;
  // Other log lines are left out, so the comparison demands exactly one load, one reward and one
  // close, in that order.
  for (const std::string& line : game.engine().log.Lines())
    if (line.starts_with("RewardAd: Load") || line.starts_with("RewardAd: Rewarded") ||
        line.starts_with("RewardAd: Closed"))
      adLines.push_back(line);
  EXPECT_EQ(adLines,
            (std::vector<std::string>{"RewardAd: Load", "RewardAd: Rewarded", "RewardAd: Closed"}))
      << "watched to its end, not skipped";
  const AutoPlayer::Summary s = player.GetSummary();
  EXPECT_EQ(s.adsSeen, 1);
  EXPECT_EQ(s.items.spins, 1);
  EXPECT_FALSE(game.manager().Wheel()->Object().ActiveInTree()) << "the spin ended";
  EXPECT_EQ(game.engine().time.timeScale, 1);
}

TEST(AutoPlayer, ClosesAnInterstitialAsSoonAsItMay) {
  TestGame::Options options;
  options.seed = 1;  // its start asks for an interstitial
  options.houseAds = true;
  options.adSettings = {{"ad-load-seconds", "1"}, {"ad-close-seconds", "2"}, {"ad-grace-runs", "0"}};
  TestGame game(options);
  game.engine().LoadSceneNow(GameScenes::kMenu);
  AutoPlayer player(game.engine());
  Play(game, player, 60 * 6);
  ASSERT_TRUE(game.engine().log.Contains("FullAd: Opened"));
  EXPECT_TRUE(game.engine().log.Contains("FullAd: Closed by click"));
  EXPECT_EQ(player.GetSummary().adsSeen, 1);
  EXPECT_EQ(game.engine().time.timeScale, 1);
}

TEST(AutoPlayer, PlaysOnlyThroughThePointer) {
  TestGame game;
  game.StartGame();
  // Without the drag handler the pointer moves nothing, and neither does the player.
  game.scene().FindByName("DragAndDrop")->SetActive(false);
  AutoPlayer player(game.engine());
  Play(game, player, 600);
  EXPECT_EQ(game.king().Pos(), (Int2{4, 1}));
  EXPECT_EQ(game.manager().Score(), 0);

  game.scene().FindByName("DragAndDrop")->SetActive(true);
  Play(game, player, 900);
  EXPECT_GT(game.manager().Score(), 3);
  const AutoPlayer::Summary s = player.GetSummary();
  EXPECT_EQ(s.score, game.manager().Score());
  EXPECT_GE(s.deepestRow, game.king().Pos().y + game.map().YDisplacement());
  EXPECT_GT(s.deepestRow, 3);
  EXPECT_EQ(s.frames, long(game.engine().time.frameCount));
}

TEST(AutoPlayer, CountsThePlayersLostPiecesAndTheEndOfTheRun) {
  TestGame game;
  StartQuietBoard(game);
  AutoPlayer player(game.engine());
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 0);
  // Lets the player see the rook on the board before it is lost.
  player.Observe();
  Ref<ChessPiece> rookRef(&rook);
  game.map().MoveUp();  // row 0 leaves the board
  // Read straight after the scroll, while the dead rook still exists. The next frame removes it,
  // and from then on only the handle may be used.
  EXPECT_TRUE(rook.IsDead());
  game.Frames(1);
  player.Observe();
  EXPECT_FALSE(rookRef);
  EXPECT_EQ(player.GetSummary().piecesLost, 1);
  EXPECT_FALSE(player.Finished());

  // On row 0 the king is taken by the next scroll just as the rook was, but his loss ends the run.
  PutKing(game, 4, 0);
  game.map().MoveUp();
  game.Frames(1);
  player.Observe();
  EXPECT_TRUE(player.Finished());
  EXPECT_EQ(player.GetSummary().ending, AutoPlayer::Ending::KingLost);
  EXPECT_EQ(player.GetSummary().piecesLost, 1) << "pieces dying with the king are not counted";
  // The leading space makes sure that the ending is a field of its own in the line and not the
  // tail of another word.
  EXPECT_NE(player.SummaryLine().find(" end=king-lost"), std::string::npos);
}

}  // namespace
}  // namespace eg
