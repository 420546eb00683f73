// The threat view: off until switched on in the game menu, and then the
// cells where one of the player's pieces would be taken.
#include "flow/ThreatView.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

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

// The view is looked up afresh on each call, so no test holds a reference across a second
// StartQuietBoard. The result is dereferenced directly: the scene must already hold a ThreatView.
ThreatView& View(TestGame& game) { return *game.scene().FindFirst<ThreatView>(true); }

// A set makes the order of the view's cells irrelevant, but it would also hide a cell listed
// twice. The overlay count checked beside it is taken against the view's own list instead.
Cells Shown(TestGame& game) {
  Cells out;
  for (const Int2& c : View(game).Cells()) out.insert({c.x, c.y});
  return out;
}

// Overlays are recognised by their sprite name alone; each match adds 1 through the bool's
// conversion to int.
int TintedOverlays(TestGame& game) {
  int n = 0;
  for (const WorldSprite* s : game.scene().FindAll<WorldSprite>())
    n += s->sprite == "marker:threat";
  return n;
}

// The setting is changed through the menu's own buttons, and the button toggles: a second call
// puts the view back to off.
void Switch(TestGame& game) {
  game.Click("SettingsMenuButton");
  game.Click("ThreatViewButton");
  game.Click("ResumeButton");
}

// Switched on, with the opponent stopped again (resuming starts it).
void SwitchOnQuietly(TestGame& game) {
  Switch(game);
  game.ai().StopAI();
}

TEST(ThreatView, IsOffAtFirstAndTintsNothing) {
  TestGame game;
  StartQuietBoard(game);
  // Team 1 is the opponent. Its rook gives the view something to show, without which an empty
  // result would prove nothing.
  game.Place(PieceType::Rook, 1, 2, 8);
  game.Frames(1);
  EXPECT_FALSE(View(game).On());
  EXPECT_TRUE(View(game).Cells().empty());
  EXPECT_EQ(TintedOverlays(game), 0);
}

struct Placed {
  PieceType type;
  int team;
  int x, y;
};

struct PlacedItem {
  CollectableType kind;
  int x, y;
};

// Boards laid out by hand, and the cells a player's piece would be taken on.
TEST(ThreatView, SwitchedOnItTintsWhereAPlayersPieceWouldBeTakenAndFollowsTheBoard) {
  // Team 0 is the player, team 1 the opponent, whose pawns move towards lower y: from (3, 10) a
  // pawn takes on (2, 9) and (4, 9). The knight on (7, 5) keeps four leaps, since those to x = 8
  // and 9 fall off the board.
  const struct Case {
    const char* name;
    std::vector<Placed> pieces;
    Cells tinted;
    std::vector<PlacedItem> items = {};
  } cases[] = {
      {"a pawn takes on its empty diagonals, never in front",
       {{PieceType::Pawn, 1, 3, 10}},
       {{2, 9}, {4, 9}}},
      {"a player's piece in front of a pawn is safe, one on its diagonal is not",
       {{PieceType::Pawn, 1, 3, 10}, {PieceType::Bishop, 0, 3, 9}, {PieceType::Rook, 0, 4, 9}},
       {{2, 9}, {4, 9}}},
      {"a pawn at the edge has one diagonal",
       {{PieceType::Pawn, 1, 0, 5}},
       {{1, 4}}},
      {"a ray ends on the first piece: a player's is taken, an enemy's defended",
       {{PieceType::Rook, 1, 0, 14}, {PieceType::Bishop, 0, 0, 11}, {PieceType::Pawn, 1, 2, 14}},
       {{0, 13}, {0, 12}, {0, 11}, {0, 15}, {0, 16}, {0, 17}, {0, 18}, {0, 19}, {0, 20},
        {1, 14}, {2, 14}, {1, 13}, {3, 13}}},
      {"a knight's leaps, the board's edge cutting them",
       {{PieceType::Knight, 1, 7, 5}},
       {{6, 7}, {6, 3}, {5, 6}, {5, 4}}},
      {"an item ends a ray on its cell",
       {{PieceType::Bishop, 1, 5, 5}},
       {{6, 6}, {4, 6}, {3, 7}, {2, 8}, {1, 9}, {0, 10}, {6, 4}, {7, 3}, {4, 4}, {3, 3}, {2, 2},
        {1, 1}, {0, 0}},
       {{CollectableType::Gold, 6, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame game;
    StartQuietBoard(game);
    SwitchOnQuietly(game);
    ASSERT_TRUE(View(game).On());
    // The pieces arrive after the view is on, so the frame run below has to pick them up from the
    // board.
    for (const Placed& p : c.pieces) game.Place(p.type, p.team, p.x, p.y);
    for (const PlacedItem& i : c.items) game.PlaceItem(i.kind, 1, i.x, i.y);
    game.Frames(1);
    EXPECT_EQ(Shown(game), c.tinted);
    EXPECT_EQ(TintedOverlays(game), int(View(game).Cells().size()));
  }
  // A piece placed later is seen at the next frame.
  TestGame game;
  StartQuietBoard(game);
  SwitchOnQuietly(game);
  // An empty board first, so that the two cells seen later can come from the new pawn alone.
  game.Frames(1);
  EXPECT_TRUE(Shown(game).empty());
  game.Place(PieceType::Pawn, 1, 6, 12);
  game.Frames(1);
  EXPECT_EQ(Shown(game), (Cells{{5, 11}, {7, 11}}));
}

TEST(ThreatView, TheSwitchSaysWhatItIsAndIsKeptForTheNextRun) {
  TestGame game;
  StartQuietBoard(game);
  // Taken once and read again after the switch, so the same text object must be updated in place.
  const UIText* caption = game.scene().FindByName("ThreatViewButtonCaption")->FindBehaviour<UIText>();
  EXPECT_EQ(caption->text, "Threats: off");
  Switch(game);
  EXPECT_EQ(caption->text, "Threats: on");
  EXPECT_EQ(game.engine().prefs.GetText(prefs::kThreatView, ""), "True");
  // The same game starts a new board, and the view must come up switched on with no click.
  StartQuietBoard(game);
  EXPECT_TRUE(View(game).On());
  Switch(game);
  EXPECT_FALSE(View(game).On());
  EXPECT_EQ(game.engine().prefs.GetText(prefs::kThreatView, ""), "False");
}

}  // namespace
}  // namespace eg
