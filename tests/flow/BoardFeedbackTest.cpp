// The pictures of what happens on the board: where they come, that they go,
// and that they never start while the game stands still.
#include "flow/BoardFeedback.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "engine/WorldSprite.h"
#include "support/QuietBoard.h"
#include "support/TestGame.h"

namespace eg {
namespace {

using Kind = BoardFeedback::Kind;

BoardFeedback& Feedback(TestGame& game) { return *game.scene().FindFirst<BoardFeedback>(true); }

std::vector<const BoardFeedback::Picture*> Of(TestGame& game, Kind kind) {
  std::vector<const BoardFeedback::Picture*> out;
  for (const auto& p : Feedback(game).Pictures())
    if (p.kind == kind) out.push_back(&p);
  return out;
}

void Arrive(TestGame& game, ChessPiece& cp) {
  Ref<ChessPiece> ref(cp);
  ASSERT_GE(FramesUntil(game, [&] { return !ref.Exists() || !ref->IsMoving(); }), 0);
}

// The player's rook from (0, 3) to cell, where an enemy knight, or an item
// of kind, lies.
void RookArrivesOn(TestGame& game, Int2 cell, CollectableType kind = CollectableType::None,
                   int amount = 0) {
  StartQuietBoard(game);
  ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 3);
  if (kind == CollectableType::None)
    game.Place(PieceType::Knight, 1, cell.x, cell.y);
  else
    game.PlaceItem(kind, amount, cell.x, cell.y);
  MoveTo(game.map(), rook, cell);
  Arrive(game, rook);
}

TEST(BoardFeedback, ACaptureFlashesOnItsCellAndTheBountyRisesFromItAsPlusN) {
  TestGame game;
  RookArrivesOn(game, {0, 7});
  const auto flashes = Of(game, Kind::Capture);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0]->world.x, 0);
  EXPECT_EQ(flashes[0]->world.y, 7 + game.map().YDisplacement());
  const auto gains = Of(game, Kind::Gain);
  ASSERT_EQ(gains.size(), 1u);
  EXPECT_EQ(gains[0]->text, "+" + std::to_string(game.manager().WhitePoints()));
  EXPECT_EQ(gains[0]->text, "+3");  // a knight's bounty: a tenth of 30
  EXPECT_TRUE(Of(game, Kind::Protection).empty());
}

TEST(BoardFeedback, AProtectedPieceKillingItsAttackerFlashesApartFromACapture) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& mine = game.Place(PieceType::Rook, 0, 0, 3, 0.2f);
  ChessPiece& theirs = game.Place(PieceType::Rook, 1, 0, 9, 0.1f);
  MoveTo(game.map(), mine, {0, 6});
  Arrive(game, mine);
  ASSERT_TRUE(mine.Unbreakable());
  MoveTo(game.map(), theirs, {0, 6});
  const Ref<ChessPiece> attacker(theirs);
  Arrive(game, theirs);
  EXPECT_FALSE(attacker.Exists());  // it died on the protected rook
  EXPECT_FALSE(mine.IsDead());
  EXPECT_EQ(Of(game, Kind::Protection).size(), 1u);
  EXPECT_TRUE(Of(game, Kind::Capture).empty());
}

TEST(BoardFeedback, APlayersPieceTakenFlashesInTheEnemysRedAndFadesWhereItStood) {
  TestGame game;
  StartQuietBoard(game);
  ChessPiece& mine = game.Place(PieceType::Knight, 0, 2, 6);
  ChessPiece& theirs = game.Place(PieceType::Rook, 1, 2, 10, 0.2f);
  const std::string sprite = mine.SpRenderer()->sprite;
  const Ref<ChessPiece> taken(mine);
  MoveTo(game.map(), theirs, {2, 6});
  Arrive(game, theirs);
  EXPECT_FALSE(taken.Exists());
  EXPECT_TRUE(Of(game, Kind::Capture).empty());  // a capture flash is the player's own win
  const auto pictures = Of(game, Kind::Taken);
  ASSERT_EQ(pictures.size(), 2u);  // the cell's flash and the piece's own picture
  EXPECT_EQ(pictures[0]->sprite->sprite, "marker:taken");
  EXPECT_GT(pictures[0]->color.r, 2 * pictures[0]->color.g);  // red
  EXPECT_EQ(pictures[1]->sprite->sprite, sprite);
  for (const auto* p : pictures) {
    EXPECT_EQ(p->world.x, 2);
    EXPECT_EQ(p->world.y, 6 + game.map().YDisplacement());
  }
  game.Seconds(BoardFeedback::kTakenSeconds + 0.05);
  EXPECT_TRUE(Of(game, Kind::Taken).empty());
}

TEST(BoardFeedback, ItemsThatPayOnTheSpotShowWhatTheyPaid) {
  TestGame game;
  RookArrivesOn(game, {0, 6}, CollectableType::Gold, 25);
  const auto gains = Of(game, Kind::Gain);
  ASSERT_EQ(gains.size(), 1u);
  EXPECT_EQ(gains[0]->text, "+25");
  EXPECT_NEAR(gains[0]->world.y, 6.45f + float(game.map().YDisplacement()), 0.01f);  // just above it
}

TEST(BoardFeedback, PicturesRunOnRealTimeAndGoWhenTheirTimeIsUp) {
  TestGame game;
  RookArrivesOn(game, {0, 7});
  ASSERT_FALSE(Feedback(game).Pictures().empty());
  game.manager().Pause(PauseHolder::Menu);  // the game stands still; the pictures do not
  game.Seconds(BoardFeedback::kFlashSeconds + 0.05);
  EXPECT_TRUE(Of(game, Kind::Capture).empty());
  game.Seconds(BoardFeedback::kGainSeconds);
  EXPECT_TRUE(Feedback(game).Pictures().empty());
}

// A bomb's sweeps run on real time, so they can kill and pay while the game
// is paused: no picture starts then.
TEST(BoardFeedback, NoneStartsWhileTheGameIsPaused) {
  TestGame game;
  StartQuietBoard(game);
  game.Place(PieceType::Knight, 1, 3, 8);
  const int32_t before = game.manager().WhitePoints();
  game.manager().UseItem(CollectableType::Bomb_S, Team::Player, Int2{3, 8}, 0);
  game.manager().Pause(PauseHolder::Menu);
  game.Seconds(1);
  EXPECT_GT(game.manager().WhitePoints(), before);  // the bounty was paid
  EXPECT_TRUE(Feedback(game).Pictures().empty());
}

TEST(BoardFeedback, TheKingFadesWhereItFell) {
  TestGame game;
  StartQuietBoard(game);
  const Vec3 at = game.king().Object().Position();
  game.king().Die(true);
  const auto fades = Of(game, Kind::KingLost);
  ASSERT_EQ(fades.size(), 2u);  // a red flash under it and the king's own picture
  EXPECT_EQ(fades[1]->world.x, at.x);
  EXPECT_EQ(fades[1]->world.y, at.y);
  game.Seconds(BoardFeedback::kKingSeconds * 0.5);
  ASSERT_EQ(Of(game, Kind::KingLost).size(), 2u);
  EXPECT_LT(Of(game, Kind::KingLost)[1]->sprite->color.a, 0.6f);
}

}  // namespace
}  // namespace eg
