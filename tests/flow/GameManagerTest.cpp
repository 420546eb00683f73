/*
 * Runs the real game scene to check what a run reads at its start, how score and points reach the
 * top bar and the stored preferences, and how pausing or leaving stops it. Saved scores, flags and
 * skins are staged before the scene starts, because that is when they are read. The time scale and
 * the number of the opponent's running routines tell whether the run is playing. Scene changes
 * asked for by the manager show only after further frames, so the tests that leave a run look at
 * the board first and at the active scene later.
 */
#include <gtest/gtest.h>

#include <set>

#include "ai/EnemyAi.h"
#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "board/Tile.h"
#include "flow/GameManager.h"
#include "items/Collectable.h"
#include "menus/UpperBar.h"
#include "engine/SoundPlayer.h"
#include "engine/UIGraphic.h"
#include "engine/WorldSprite.h"
#include "support/TestGame.h"

namespace eg {
namespace {

Rgba ButtonTint(GameManager& gm) { return gm.Ui().AudioBtn->FindBehaviour<UIImage>()->color; }

// A set, so the order in which the pieces came onto the board does not matter to the comparison.
// Empty entries of the list are passed over.
std::set<std::pair<int, int>> EnemyCells(Map& map) {
  std::set<std::pair<int, int>> cells;
  for (auto& r : map.ChessPieces())
    if (r && r->GetTeam() == Team::Opponent) cells.insert({r->Pos().x, r->Pos().y});
  return cells;
}

TEST(GameManagerStart, AFreshInstallLaysOutANewRunWithMusicOffAndDefaultSkins) {
  TestGame game;
  game.StartGameUnderStartWindow();
  GameManager& gm = game.manager();
  EXPECT_EQ(gm.Score(), 0);
  EXPECT_EQ(gm.WhitePoints(), 0);
  EXPECT_EQ(gm.DarkPoints(), 0);
  EXPECT_TRUE(gm.Ads());
  EXPECT_EQ(gm.Ui().audioSource->State(), MusicState::Paused);
  EXPECT_EQ(ButtonTint(gm), (Rgba{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(gm.Ui().StartGameUI->ActiveFlag());
  // The start window holds the run until its Play; it is no pause window.
  EXPECT_EQ(game.engine().time.timeScale, 0);
  EXPECT_EQ(game.ai().RunningRoutines(), 0u);
  EXPECT_FALSE(gm.Ui().blockadeUI->ActiveFlag());
  gm.CloseStart();
  EXPECT_EQ(game.engine().time.timeScale, 1);
  EXPECT_EQ(game.ai().RunningRoutines(), 1u);
  // The start handler writes back what it read.
  EXPECT_EQ(game.engine().prefs.GetInteger("DarkPoints", -1), 0);

  const std::vector<std::pair<CollectableType, Int2>> expected = {
      {CollectableType::CpPawn, {3, 5}},
      {CollectableType::CpPawn, {4, 5}},
      {CollectableType::WarmGears_S, {2, 4}},
      {CollectableType::WarmBoots_S, {5, 4}}};
  // An ASSERT, since the loop below indexes the map's list by the expected length. The order of
  // the collectables is part of what is checked.
  ASSERT_EQ(game.map().Collectables().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(game.map().Collectables()[i]->Type(), expected[i].first);
    EXPECT_EQ(game.map().Collectables()[i]->Pos(), expected[i].second);
  }
  EXPECT_EQ(game.king().Pos(), (Int2{4, 1}));
  // The king is the first entry of the map's list of pieces.
  EXPECT_EQ(game.map().ChessPieces()[0]->Pos(), game.king().Pos());
  EXPECT_EQ(game.king().GetTeam(), Team::Player);
  EXPECT_EQ(game.king().Cost(), 1000);
}

TEST(GameManagerStart, TheFirstEnemyPawnsArriveAfterOneAndAQuarterSecondsOfGameTime) {
  TestGame game;
  game.StartGame();
  game.engine().time.timeScale = 0;  // paused, the wait stands still
  game.Seconds(3);
  EXPECT_TRUE(EnemyCells(game.map()).empty());
  game.engine().time.timeScale = 1;
  // At 60 frames a second, 1.25 seconds are 75 frames: after 74 there must be no pawn, and the
  // next frame brings them all. The three paused seconds before count for nothing.
  game.Frames(74);
  EXPECT_TRUE(EnemyCells(game.map()).empty());
  game.Frames(1);
  // The six pawns stand mirrored about the middle of the board: columns 3 and 4 on row 20, 2 and 5
  // on row 21, 0 and 7 on row 22.
  const std::set<std::pair<int, int>> cells = {{0, 22}, {2, 21}, {3, 20}, {4, 20}, {5, 21}, {7, 22}};
  EXPECT_EQ(EnemyCells(game.map()), cells);
  for (auto& r : game.map().ChessPieces())
    if (r->GetTeam() == Team::Opponent) {
      EXPECT_EQ(r->MoveTime(), 1.8f);
      EXPECT_EQ(r->WaitTime(), 1.8f);
    }
}

TEST(GameManagerStart, AResumedScoreShowsAtOnceWithoutACheckpointOrAFreshLayout) {
  TestGame game;
  game.StageSavedGame(300);
  game.StartGame();
  EXPECT_EQ(game.manager().Score(), 300);
  EXPECT_EQ(game.scene().FindByName("Score")->FindBehaviour<UIText>()->text, "300");
  EXPECT_EQ(game.engine().prefs.GetInteger("LastScore", 0), 300);
  EXPECT_TRUE(game.map().Collectables().empty());
  EXPECT_FALSE(game.manager().Ui().StartGameUI->ActiveFlag());
  // Two seconds are well past the 1.25 after which a new run gets its first pawns, so a resumed
  // run is shown to go without them.
  game.Seconds(2);
  EXPECT_TRUE(EnemyCells(game.map()).empty());
}

TEST(GameManagerStart, TheStoredSoundAndAdvertisementFlagsAreComparedAsText) {
  struct Case {
    const char* audio;
    const char* ads;
    bool musicOn;
    bool adsOn;
  };
  // Only the exact text "True" switches a flag on; "true" in small letters and "maybe" both count
  // as off. A missing advertisement flag is another matter: a fresh install has advertisements on.
  for (const Case& c : {Case{"True", "True", true, true}, Case{"False", "False", false, false},
                        Case{"true", "maybe", false, false}}) {
    TestGame game;
    game.engine().prefs.SetText("BackgroundAudio", c.audio);
    game.engine().prefs.SetText("AdsEnabled", c.ads);
    game.StartGame();
    EXPECT_EQ(game.manager().Ui().audioSource->IsPlaying(), c.musicOn) << c.audio;
    EXPECT_EQ(game.manager().Ads(), c.adsOn) << c.ads;
  }
}

TEST(GameManagerSound, ToggleSoundFlipsTheStoredFlagTheTintAndTheMusic) {
  TestGame game;
  game.StartGame();
  GameManager& gm = game.manager();
  // A fresh install starts with the music off, so the first toggle turns it on.
  gm.ToggleSound();
  EXPECT_EQ(game.engine().prefs.GetText("BackgroundAudio"), "True");
  EXPECT_TRUE(gm.Ui().audioSource->IsPlaying());
  EXPECT_EQ(ButtonTint(gm), Rgba::White());
  EXPECT_EQ(gm.Ui().audioIcon->sprite, "ui:sound");
  gm.ToggleSound();
  EXPECT_EQ(game.engine().prefs.GetText("BackgroundAudio"), "False");
  EXPECT_EQ(gm.Ui().audioSource->State(), MusicState::Paused);
  EXPECT_EQ(ButtonTint(gm), (Rgba{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(gm.Ui().audioIcon->sprite, "ui:sound-off") << "crossed out";
}

TEST(GameManagerScore, ACheckpointIsTakenOneScoreBeforeEachHundred) {
  struct Case {
    int from;
    int to;
    int stored;  // -1: nothing stored
  };
  // Hundreds are reached one point early, which (score + 1) / 100 in whole numbers describes: 98
  // to 99 goes from 0 to 1 and stores 100, 95 to 105 does the same, and 199 to 300 goes from 2 to
  // 3 and stores 300. From 99 to 100 it stays at 1, so nothing is stored again. A falling score
  // stores nothing, and neither does a rise straight from 0, although 0 to 99 reaches the mark.
  const Case cases[] = {{98, 99, 100}, {99, 100, -1}, {95, 105, 100}, {199, 300, 300},
                        {2500, 0, -1}, {0, 99, -1}, {150, 120, -1}};
  for (const Case& c : cases) {
    TestGame game;
    game.StartGame();
    GameManager& gm = game.manager();
    gm.SetScore(c.from);
    // Setting the first score may store a checkpoint of its own. With the preferences emptied, -1
    // afterwards means that the second call wrote nothing.
    game.engine().prefs.Clear();
    gm.SetScore(c.to);
    EXPECT_EQ(game.engine().prefs.GetInteger("LastScore", -1), c.stored)
        << c.from << " -> " << c.to;
    EXPECT_EQ(game.scene().FindByName("Score")->FindBehaviour<UIText>()->text,
              std::to_string(c.to));
  }
}

TEST(GameManagerScore, TheSettersRaiseTheirNotificationsAndWriteTheTopBar) {
  TestGame game;
  game.StartGame();
  GameManager& gm = game.manager();
  std::vector<std::string> seen;
  gm.OnScoreChanged.Add([&](int v) { seen.push_back("score " + std::to_string(v)); });
  gm.OnWhitePointsChange.Add([&](int v) { seen.push_back("white " + std::to_string(v)); });
  // Reads the manager's own value inside the notification: it is still 0 while 3 is announced. A
  // listener to dark points therefore has to use the argument and not ask the manager.
  gm.OnDarkPointsChange.Add([&](int v) {
    seen.push_back("dark " + std::to_string(v) + " was " + std::to_string(gm.DarkPoints()));
  });
  gm.SetScore(7);
  gm.SetWhitePoints(12);
  gm.SetDarkPoints(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"score 7", "white 12", "dark 3 was 0"}));
  UpperBar& bar = *game.scene().FindFirst<UpperBar>();
  EXPECT_EQ(bar.WhitePoints->text, "12");
  EXPECT_EQ(bar.DarkPoints->text, "3");
  EXPECT_EQ(game.engine().prefs.GetInteger("DarkPoints", 0), 3);
}

TEST(GameManagerSkins, TheChosenSkinsApplyAndEachKindFallsBackToItsDefault) {
  struct Case {
    std::vector<const char*> chosen;
    const char* pieceArt;
    const char* tileArt;
  };
  // Pieces and tiles are chosen apart, so a skin for one leaves the other at its default. In the
  // last case two piece skins are stored as chosen at once, and contrast is the one that shows.
  const Case cases[] = {
      {{}, "classic", "meadow"},
      {{"RoyalPieces"}, "royal", "meadow"},
      {{"StoneTiles"}, "classic", "stone"},
      {{"RoyalPieces", "ContrastPieces", "ContrastTiles"}, "contrast", "contrast"},
  };
  for (const Case& c : cases) {
    TestGame game;
    for (const char* id : c.chosen) game.engine().prefs.SetText(id, "True");
    game.StartGame();
    const std::string kingSprite = game.king().SpRenderer()->sprite;
    EXPECT_EQ(kingSprite, std::string("piece:") + c.pieceArt + ":light:king");
    EXPECT_EQ(game.map().Content().enemyPiecesSprites[0],
              std::string("piece:") + c.pieceArt + ":dark:pawn");
    const std::string tile = game.map().TileAt(0, 0)->spriteRenderer->sprite;
    // Finding the text at position 0 means that the name begins with it. The rest of the tile's
    // name is left open and printed on failure.
    EXPECT_EQ(tile.rfind(std::string("tile:") + c.tileArt + ":", 0), 0u) << tile;
  }
}

TEST(GameManagerPause, PauseFreezesGameTimeShowsTheBlockerAndStopsTheOpponent) {
  TestGame game;
  game.StartGame();
  GameManager& gm = game.manager();
  EXPECT_GT(game.ai().RunningRoutines(), 0u);
  gm.Pause(PauseHolder::Menu);
  EXPECT_EQ(game.engine().time.timeScale, 0);
  EXPECT_TRUE(gm.Ui().blockadeUI->ActiveFlag());
  EXPECT_EQ(game.ai().RunningRoutines(), 0u);
  gm.Unpause(PauseHolder::Menu);
  EXPECT_EQ(game.engine().time.timeScale, 1);
  EXPECT_FALSE(gm.Ui().blockadeUI->ActiveFlag());
  // Exactly one routine: resuming must start the opponent again without leaving a second one
  // running beside it.
  EXPECT_EQ(game.ai().RunningRoutines(), 1u);
}

TEST(GameManagerPause, OpenMenuPausesAndShowsTheMenu) {
  TestGame game;
  game.StartGame();
  game.manager().OpenMenu();
  EXPECT_EQ(game.engine().time.timeScale, 0);
  EXPECT_TRUE(game.manager().Ui().menuUI->ActiveFlag());
}

TEST(GameManagerLeave, GoingToTheMenuKillsEveryPieceWithoutPointsAndLoadsTheMenuOnce) {
  TestGame game;
  game.StageSavedGame(200);
  game.StartGame();
  game.Place(PieceType::Queen, 1, 2, 10);
  game.Place(PieceType::Rook, 0, 3, 3);
  // Starting the game has loaded scenes already, so the count is taken here and compared by
  // difference.
  const int loads = game.engine().SceneLoadCount();
  game.manager().GoToMenu();
  // Looked at before the next frame, while the old scene and its pieces are still there.
  for (auto& r : game.map().ChessPieces()) EXPECT_TRUE(r->IsDead());
  EXPECT_EQ(game.manager().WhitePoints(), 0);
  game.Frames(1);
  EXPECT_EQ(game.engine().ActiveScene()->Name(), "MainMenu");
  // The king dies with the other pieces, and his death ends a run by itself. One load more, not
  // two, shows that this does not ask for the menu a second time.
  EXPECT_EQ(game.engine().SceneLoadCount(), loads + 1);
  // The checkpoint outlives the leaving, and no points were paid for the enemy queen killed on the
  // way out.
  EXPECT_EQ(game.engine().prefs.GetInteger("LastScore", 0), 200);
}

TEST(GameManagerLeave, TheKingsDeathEndsTheRunAndANewRunCanFollow) {
  TestGame game;
  game.StartGame();
  game.king().Die(true);
  game.SeeRunSummaryOverBoard();
  EXPECT_EQ(game.engine().ActiveScene()->Name(), "MainMenu");
  game.StartGame();
  // A score of 0 and the four collectables of a fresh layout show a new run; a resumed one would
  // have a score and no collectables.
  EXPECT_EQ(game.manager().Score(), 0);
  EXPECT_EQ(game.map().Collectables().size(), 4u);
}

}  // namespace
}  // namespace eg
