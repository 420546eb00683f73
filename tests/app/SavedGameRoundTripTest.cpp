#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/AutoPlayer.h"
#include "board/ChessPiece.h"
#include "board/Map.h"
#include "flow/CameraHandler.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "items/MiniShop.h"
#include "engine/NumberCulture.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// What the checkpoint keeps of a run. Times as the file writes them: seven
// significant digits.
struct Checkpoint {
  int32_t whitePoints = 0;
  int32_t oldKingY = 0;
  int32_t scrolls = 0;
  std::multiset<std::tuple<int, int, int, int, std::string, std::string>> pieces;
  std::multiset<std::tuple<int, int, int, int>> items;
  std::vector<std::string> bar;

  static Checkpoint Of(TestGame& game) {
    Checkpoint c;
    GameManager& gm = game.manager();
    Map& map = game.map();
    const NumberCulture& en = NumberCulture::EnUs();
    c.whitePoints = gm.WhitePoints();
    c.oldKingY = game.scene().FindFirst<CameraHandler>(true)->OldKingY();
    c.scrolls = map.YDisplacement();
    for (const auto& r : map.ChessPieces())
      c.pieces.insert({int(r->Type()), int(r->GetTeam()), r->OldPos().x, r->OldPos().y,
                       en.FormatGeneral(r->BasicMoveTime()), en.FormatGeneral(r->BasicWaitTime())});
    for (const auto& r : map.Collectables())
      c.items.insert({int(r->Type()), r->Amount(), r->Pos().x, r->Pos().y});
    c.bar = gm.BottomBar()->SaveItems();
    return c;
  }
};

// Autoplay until the run is past 200, stop the application, start it again:
// the run resumes from the checkpoint of 200, not from where it stopped.
TEST(SavedGameRoundTrip, AnAutoplayedRunPastTwoHundredResumesFromItsCheckpoint) {
  TestGame::Options options;
  options.seed = 179;  // a run that keeps icons in the bar to the checkpoint
  options.keepDataDir = true;
  options.houseAds = true;  // an Ad item on the way is watched to its end
  options.adSettings = {{"ad-grace-runs", "0"}};  // the run as it was first picked, its interstitial too
  std::filesystem::path dir;
  Checkpoint taken;
  bool tookIt = false;
  int32_t darkPointsAtStop = 0;
  {
    TestGame game(options);
    dir = game.dataDir();
    AutoPlayer player(game.engine());
    game.StartMenu();
    bool listening = false;
    for (int frame = 0; frame < 200000 && !player.Finished(); ++frame) {
      player.BeforeFrame();
      game.Frames(1);
      GameManager* gm = game.scene().FindFirst<GameManager>(true);
      if (!gm) continue;
      if (!listening) {
        listening = true;
        // The moment the checkpoint of 200 is stored, after its file was written.
        gm->OnScoreChanged.Add([&](int32_t score) {
          // The built-in player uses every icon it can, and since the board
          // shows sixteen rows it seldom keeps one to a checkpoint: icons
          // handed over a point before, more than it uses in that point.
          if (score == 198)
            for (int i = 0; i < 4; ++i) game.manager().AddItemToMenu(CollectableType::Bomb_S, 0, 0);
          if (!tookIt && game.engine().prefs.GetInteger("LastScore", 0) == 200) {
            taken = Checkpoint::Of(game);
            tookIt = true;
          }
        });
      }
      if (gm->Score() >= 205) break;
    }
    ASSERT_TRUE(tookIt) << "the run never reached 200";
    ASSERT_GE(game.manager().Score(), 205);
    darkPointsAtStop = game.manager().DarkPoints();
    ASSERT_GT(taken.pieces.size(), 1u);
    ASSERT_GT(taken.scrolls, 100);
    ASSERT_FALSE(taken.bar.empty())
        << "play changed: pick a seed whose checkpoint still has an icon in the bar";
  }
  TestGame::Options again;
  again.dataDir = dir;
  TestGame game(again);
  game.StartGame();
  GameManager& gm = game.manager();
  EXPECT_EQ(gm.Score(), 200);
  EXPECT_EQ(gm.DarkPoints(), darkPointsAtStop);
  const Checkpoint resumed = Checkpoint::Of(game);
  EXPECT_EQ(resumed.whitePoints, taken.whitePoints);
  EXPECT_EQ(resumed.oldKingY, taken.oldKingY);
  EXPECT_EQ(resumed.scrolls, taken.scrolls);
  EXPECT_EQ(resumed.pieces, taken.pieces);
  EXPECT_EQ(resumed.items, taken.items);
  EXPECT_EQ(resumed.bar, taken.bar);
  const CameraHandler& camera = *game.scene().FindFirst<CameraHandler>(true);
  EXPECT_FLOAT_EQ(camera.Object().Position().y, camera.BaseHeight() + float(taken.scrolls));
  // The opponent may have set out in the first frame; everything else rests.
  for (const auto& r : game.map().ChessPieces()) {
    if (r->IsMoving()) continue;
    EXPECT_EQ(r->Pos(), r->OldPos());
    EXPECT_FLOAT_EQ(r->Object().Position().y, float(r->OldPos().y + taken.scrolls));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eg
