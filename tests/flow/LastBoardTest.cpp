// The lost run's card names what took the king and keeps its panel off it.
#include "flow/LastBoard.h"

#include <gtest/gtest.h>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "menus/RunSummary.h"
#include "engine/Camera.h"
#include "engine/LayoutRect.h"
#include "support/QuietBoard.h"
#include "support/TestGame.h"

namespace eg {
namespace {

TEST(RunSummaryCause, NamesTheCapturersKindWithItsArticle) {
  // The article follows the sound of the name, "an" for elephant and amazon. Codes just outside
  // the range, -1 and the count itself, give an empty text.
  const struct {
    int32_t code;
    const char* text;
  } cases[] = {{int32_t(PieceType::Pawn), "Taken by a pawn"},
               {int32_t(PieceType::Bishop), "Taken by a bishop"},
               {int32_t(PieceType::Elephant), "Taken by an elephant"},
               {int32_t(PieceType::Amazon), "Taken by an amazon"},
               {-1, ""},
               {kPieceCodeCount, ""}};
  for (const auto& c : cases) EXPECT_EQ(RunSummary::CauseText(c.code), c.text) << c.code;
}

// Steps the king up to row, one cell at a time, and lets its protection end.
void KingTo(TestGame& game, int row) {
  King& king = game.king();
  // The king waits after each step, and the next one is given only once both the move and the wait
  // are over. For row 1, where he already stands, the loop does not run at all.
  for (int y = king.Pos().y + 1; y <= row; ++y) {
    MoveTo(game.map(), king, {king.Pos().x, y});
    ASSERT_GE(FramesUntil(game, [&] { return !king.IsMoving() && !king.IsWaiting(); }), 0);
  }
  game.Seconds(0.6);
}

// A bishop takes the king on row; answers the shown summary.
const RunSummary& TakenOnRow(TestGame& game, int row) {
  StartQuietBoard(game);
  KingTo(game, row);
  // Column 7 is three columns from the king's column 4, so starting three rows higher puts the
  // bishop on his diagonal: for row 1 it goes from {7, 4} to {4, 1}.
  ChessPiece& bishop = game.Place(PieceType::Bishop, 1, 7, row + 3, 0.3f);
  MoveTo(game.map(), bishop, {4, row});
  EXPECT_TRUE(bishop.IsMoving()) << "the bishop's way to the king is open";
  // The limit of 120 frames lets a run that never ends fail the check below instead of hanging the
  // test.
  for (int frame = 0; frame < 120 && !game.manager().RunOver(); ++frame) game.Frames(1);
  EXPECT_TRUE(game.manager().RunOver());
  return *game.scene().FindFirst<RunSummary>(true);
}

TEST(LastBoard, ThePanelMovesOffTheCapturerAndStaysCentredWhenItDoesNotCoverIt) {
  for (int row : {1, 3, 4}) {  // a king setting out beyond row 4 scrolls the board
    SCOPED_TRACE(row);
    TestGame game;
    const RunSummary& summary = TakenOnRow(game, row);
    ASSERT_TRUE(summary.Shown());
    const RunSummary::Capturer& c = summary.TakenBy();
    EXPECT_EQ(c.code, int32_t(PieceType::Bishop));
    ASSERT_GT(c.size, 0);
    const Rect panel = summary.panel->ScreenRect();
    // The board may have scrolled under the king, so the grid row becomes a world row by adding
    // the displacement before the camera turns it into pixels.
    const Vec3 at = game.scene().MainCamera()->WorldToScreen(
        {4, float(row + game.map().YDisplacement()), 0});
    EXPECT_NEAR(c.screen.x, at.x, 1);
    EXPECT_NEAR(c.screen.y, at.y, 1);
    // Treats the capturer as a square with side c.size about its centre. It is clear of the panel
    // if it lies wholly beyond any one of the four edges; touching an edge counts as covered.
    const bool clear = c.screen.y - c.size / 2 > panel.y + panel.height ||
                       c.screen.y + c.size / 2 < panel.y || c.screen.x + c.size / 2 < panel.x ||
                       c.screen.x - c.size / 2 > panel.x + panel.width;
    EXPECT_TRUE(clear) << "the panel covers the bishop";
    if (row == 1) {
      EXPECT_EQ(summary.panel->offset.y, 0) << "nothing to move aside for";
    }
    const LastBoard& last = *game.scene().FindFirst<LastBoard>(true);
    EXPECT_TRUE(last.Kept());
    EXPECT_EQ(last.CapturerType(), PieceType::Bishop);
  }
}

}  // namespace
}  // namespace eg
