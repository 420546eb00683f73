// A countdown under the top bar is drawn just below it; any other stays
// under its piece, also one of a piece above the screen.
#include "flow/CountdownPlacement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/ChessPiece.h"
#include "board/Map.h"
#include "engine/Camera.h"
#include "engine/LayoutRect.h"
#include "engine/WorldText.h"
#include "support/QuietBoard.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// The world row of the top bar's lower edge.
float BarBottom(TestGame& game) {
  const Rect bar = game.scene().FindByName("UpperBar")->FindBehaviour<LayoutRect>()->ScreenRect();
  return game.scene().MainCamera()->ScreenToWorld({0, bar.y, 0}).y;
}

float LabelTop(const ChessPiece& cp) {
  return cp.Text()->Object().Position().y + cp.Text()->size / 2;
}

TEST(CountdownPlacement, ACountdownUnderTheTopBarIsDrawnBelowItAndTheRestUnderTheirPieces) {
  for (const auto& [w, h] : {std::pair{1080, 2340}, std::pair{449, 972}, std::pair{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    TestGame::Options options;
    options.screenWidth = w;
    options.screenHeight = h;
    TestGame game(options);
    StartQuietBoard(game);
    const float bottom = BarBottom(game);
    // The lowest row whose countdown the bar would cover.
    const float half = game.Place(PieceType::Pawn, 1, 7, 0).Text()->size / 2;
    const int high = int(std::ceil(bottom - CountdownPlacement::kBelowPiece - half));
    ChessPiece& top = game.Place(PieceType::Rook, 1, 2, high);
    ChessPiece& low = game.Place(PieceType::Rook, 1, 5, 6);
    ChessPiece& above = game.Place(PieceType::Rook, 1, 0, 20);  // above every screen's top row
    top.ShowWait();
    low.ShowWait();
    above.ShowWait();
    game.Frames(1);
    EXPECT_LE(LabelTop(top), bottom);
    EXPECT_GT(float(high) + CountdownPlacement::kBelowPiece + top.Text()->size / 2, bottom)
        << "where it would have been, the bar covers it";
    EXPECT_FLOAT_EQ(low.Text()->Object().LocalPosition().y, -0.36f) << "under its piece";
    EXPECT_FLOAT_EQ(above.Text()->Object().LocalPosition().y, -0.36f) << "out of sight with its piece";
    EXPECT_GT(above.Text()->Object().Position().y - above.Text()->size / 2,
              game.scene().MainCamera()->ScreenToWorld({0, float(h), 0}).y - 0.02f);
  }
}

}  // namespace
}  // namespace eg
