// The threat view: off until switched on in the game menu, and then the
// cells the opponent's pieces could move to, as its own threat map has them.
#include "flow/ThreatView.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ai/OccupancyIndex.h"
#include "ai/ThreatMap.h"
#include "board/ChessPiece.h"
#include "board/Map.h"
#include "types/PrefKeys.h"
#include "engine/UIGraphic.h"
#include "engine/WorldSprite.h"
#include "support/QuietBoard.h"
#include "support/TestGame.h"

namespace eg {
namespace {

using Cells = std::set<std::pair<int, int>>;

ThreatView& View(TestGame& game) { return *game.scene().FindFirst<ThreatView>(true); }

Cells Shown(TestGame& game) {
  Cells out;
  for (const Int2& c : View(game).Cells()) out.insert({c.x, c.y});
  return out;
}

// The board's own move lists of every opponent's piece.
Cells OpponentMoves(Map& map) {
  Cells out;
  for (const auto& ref : map.ChessPieces())
    if (ref && ref->GetTeam() == Team::Opponent)
      for (const Move& m : map.GeneratePositions(*ref)) out.insert({m.pos.x, m.pos.y});
  return out;
}

Cells ThreatMapCells(Map& map) {
  OccupancyIndex index;
  index.Build(map);
  ThreatMap threats(Team::Player);
  threats.Refresh(index);
  Cells out;
  for (int y = 0; y < index.Height(); ++y)
    for (int x = 0; x < index.Width(); ++x)
      if (threats.At(index.CellOf({x, y})) > 0) out.insert({x, y});
  return out;
}

int TintedOverlays(TestGame& game) {
  int n = 0;
  for (const WorldSprite* s : game.scene().FindAll<WorldSprite>())
    n += s->sprite == "marker:threat";
  return n;
}

void Switch(TestGame& game) {
  game.Click("SettingsMenuButton");
  game.Click("ThreatViewButton");
  game.Click("ResumeButton");
}

TEST(ThreatView, IsOffAtFirstAndTintsNothing) {
  TestGame game;
  StartQuietBoard(game);
  game.Place(PieceType::Rook, 1, 2, 8);
  game.Frames(1);
  EXPECT_FALSE(View(game).On());
  EXPECT_TRUE(View(game).Cells().empty());
  EXPECT_EQ(TintedOverlays(game), 0);
}

TEST(ThreatView, SwitchedOnItTintsTheCellsOfTheOpponentsThreatMapAndFollowsTheBoard) {
  TestGame game;
  StartQuietBoard(game);
  game.Place(PieceType::Rook, 1, 2, 8);
  game.Place(PieceType::Knight, 1, 6, 10);
  game.Place(PieceType::Pawn, 1, 4, 12);
  game.Place(PieceType::Bishop, 0, 5, 6);  // blocks and can be taken
  Switch(game);
  ASSERT_TRUE(View(game).On());
  game.Frames(1);
  EXPECT_EQ(Shown(game), ThreatMapCells(game.map()));
  EXPECT_EQ(Shown(game), OpponentMoves(game.map()));
  EXPECT_EQ(TintedOverlays(game), int(View(game).Cells().size()));
  game.Place(PieceType::Queen, 1, 0, 14);
  game.Frames(1);
  EXPECT_EQ(Shown(game), OpponentMoves(game.map()));
}

TEST(ThreatView, TheSwitchSaysWhatItIsAndIsKeptForTheNextRun) {
  TestGame game;
  StartQuietBoard(game);
  const UIText* caption = game.scene().FindByName("ThreatViewButtonCaption")->FindBehaviour<UIText>();
  EXPECT_EQ(caption->text, "Threats: off");
  Switch(game);
  EXPECT_EQ(caption->text, "Threats: on");
  EXPECT_EQ(game.engine().prefs.GetText(prefs::kThreatView, ""), "True");
  StartQuietBoard(game);
  EXPECT_TRUE(View(game).On());
  Switch(game);
  EXPECT_FALSE(View(game).On());
  EXPECT_EQ(game.engine().prefs.GetText(prefs::kThreatView, ""), "False");
}

}  // namespace
}  // namespace eg
