// The phone's part in a run: which losses buzz, the switch that stops it,
// and the screen kept on only while the run plays.
#include "flow/DeviceHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ChessPiece.h"
#include "board/King.h"
#include "board/Map.h"
#include "flow/GameManager.h"
#include "types/PrefKeys.h"
#include "engine/ScriptedDevice.h"
#include "engine/UIGraphic.h"
#include "support/QuietBoard.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// The calls of one name made to the device since the last look, by their first argument.
std::vector<std::string> Calls(TestGame& game, const std::string& name) {
  std::vector<std::string> out;
  // Taking the record empties it, so calls of other names are dropped as well. A test that wants
  // two kinds of call from one stretch of play must take the record once and sort it itself.
  for (const DeviceCall& call : game.engine().device.TakeCalls())
    if (call.name == name) out.push_back(call.args.empty() ? "" : call.args[0]);
  return out;
}

// The piece may be gone before it arrives, so the wait goes through a Ref and asks Exists first,
// before it touches the piece. A failed ASSERT here leaves this helper, not the calling test.
void Arrive(TestGame& game, ChessPiece& cp) {
  Ref<ChessPiece> ref(cp);
  ASSERT_GE(FramesUntil(game, [&] { return !ref.Exists() || !ref->IsMoving(); }), 0);
}

ScriptedDevice& Device(TestGame& game) {
  auto* device = dynamic_cast<ScriptedDevice*>(game.engine().device.Services());
  EXPECT_NE(device, nullptr);
  // Gives a failed cast something to return by reference. The failure is already recorded above,
  // and the test runs on against this stand-by device instead of a null pointer.
  static ScriptedDevice none;
  return device ? *device : none;
}

enum class Loss { EnemyKnight, PlayerPawn, King };

// A quiet board where one piece is taken in a fight.
void Lose(TestGame& game, Loss loss) {
  StartQuietBoard(game);
  // Throws away what the start itself sent to the device, so that a later look sees the fight
  // alone. The name matches nothing of interest and the result is ignored.
  Calls(game, "");
  if (loss == Loss::EnemyKnight) {
    ChessPiece& rook = game.Place(PieceType::Rook, 0, 0, 3);
    game.Place(PieceType::Knight, 1, 0, 7);
    MoveTo(game.map(), rook, {0, 7});
    Arrive(game, rook);
    return;
  }
  // The king already stands on {4, 1}, so only the pawn has to be placed. The enemy rook then
  // comes down the target's own column from row 8.
  const Int2 target = loss == Loss::King ? Int2{4, 1} : Int2{0, 3};
  if (loss == Loss::PlayerPawn) game.Place(PieceType::Pawn, 0, target.x, target.y);
  ChessPiece& rook = game.Place(PieceType::Rook, 1, target.x, 8);
  MoveTo(game.map(), rook, target);
  Arrive(game, rook);
}

TEST(DeviceHooks, APieceOfThePlayersTakenBuzzesShortlyTheKingsFallLongerAnEnemyLostNot) {
  struct Case {
    Loss loss;
    std::vector<std::string> buzzes;
  };
  const std::string piece = std::to_string(DeviceHooks::kPieceTakenMs);
  const std::string king = std::to_string(DeviceHooks::kKingFallenMs);
  // Whole lists are compared, so a second buzz for one loss fails just like a wrong length, and
  // the empty list demands no call at all.
  for (const Case& c : {Case{Loss::EnemyKnight, {}}, Case{Loss::PlayerPawn, {piece}}, Case{Loss::King, {king}}}) {
    TestGame game;
    Lose(game, c.loss);
    EXPECT_EQ(Calls(game, "vibrate"), c.buzzes) << int(c.loss);
  }
}

TEST(DeviceHooks, TheSwitchIsThePlayersChoiceAndWhenNeverSetFollowsReducedMotion) {
  struct Case {
    const char* stored;  // "" for never set
    bool reducedMotion;
    bool on;
  };
  // A stored choice wins over the phone's setting: the third case buzzes in spite of reduced
  // motion, and the fourth stays still without it. Only the first two, with nothing stored, follow
  // the phone.
  for (const Case& c : {Case{"", false, true}, Case{"", true, false}, Case{prefs::kTrue, true, true},
                        Case{prefs::kFalse, false, false}}) {
    TestGame game;
    Device(game).reducedMotion = c.reducedMotion;
    // For "" the key is left out altogether and not stored as an empty text, which is what never
    // set means here.
    if (*c.stored) game.engine().prefs.SetText(prefs::kVibration, c.stored);
    EXPECT_EQ(DeviceHooks::VibrationOn(game.engine()), c.on) << c.stored << " " << c.reducedMotion;
    Lose(game, Loss::PlayerPawn);
    EXPECT_EQ(Calls(game, "vibrate").size(), c.on ? 1u : 0u) << c.stored << " " << c.reducedMotion;
  }
}

TEST(DeviceHooks, ThePauseWindowsSwitchStoresTheOppositeOfWhatActsAndSaysSo) {
  TestGame game;
  Device(game).reducedMotion = true;  // off, never set
  game.StartGame();
  const UIText* caption = game.scene().FindByName("VibrationButtonCaption")->FindBehaviour<UIText>();
  EXPECT_EQ(caption->text, "Vibration: off");
  DeviceHooks& hooks = *game.scene().FindFirst<DeviceHooks>(true);
  // Nothing is stored yet, so the switch has to start from what acts, which is off through reduced
  // motion. Turning over a missing value as if it were on would store False and change nothing for
  // the player.
  hooks.ToggleVibration();
  EXPECT_EQ(game.engine().prefs.GetText(prefs::kVibration), prefs::kTrue);
  EXPECT_EQ(caption->text, "Vibration: on");
  hooks.ToggleVibration();
  EXPECT_EQ(game.engine().prefs.GetText(prefs::kVibration), prefs::kFalse);
  EXPECT_EQ(caption->text, "Vibration: off");
}

TEST(DeviceHooks, TheScreenStaysOnWhileTheRunPlaysAndIsLetGoInAPauseAfterTheFallAndInTheMenu) {
  TestGame game;
  StartQuietBoard(game);
  game.Frames(1);
  EXPECT_TRUE(game.engine().device.ScreenKeptOn());
  game.manager().OpenMenu();
  game.Frames(1);
  EXPECT_FALSE(game.engine().device.ScreenKeptOn());
  game.manager().Unpause(PauseHolder::Menu);
  game.Frames(1);
  EXPECT_TRUE(game.engine().device.ScreenKeptOn());
  game.king().Die(true);
  game.Frames(1);
  EXPECT_FALSE(game.engine().device.ScreenKeptOn());
  game.manager().Unpause(PauseHolder::Menu);  // a run that is over stays let go
  game.Frames(1);
  EXPECT_FALSE(game.engine().device.ScreenKeptOn());
  // Five looks but four calls: the device is told on a change only, so the last Unpause, after the
  // king's fall, adds nothing.
  EXPECT_EQ(Calls(game, "keep-screen-on"), (std::vector<std::string>{"true", "false", "true", "false"}));

  // A second game leaves for the menu straight out of play, with no pause or fall before it, so
  // the scene's end alone has to let the screen go.
  TestGame left;
  StartQuietBoard(left);
  left.Frames(1);
  ASSERT_TRUE(left.engine().device.ScreenKeptOn());
  left.StartMenu();
  left.Frames(2);
  EXPECT_FALSE(left.engine().device.ScreenKeptOn());
}

}  // namespace
}  // namespace eg
