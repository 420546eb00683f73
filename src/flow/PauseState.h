// Who holds the game still: the pause, the item shop and the prize wheel.
#pragma once

namespace eg {

class Behaviour;
class GameUi;
struct GameParts;

// Every stop and start of game time and of the opponent goes through here,
// one call for each holder, so that the rule of who lets the game go on is
// in one place. Today's rule, which the play signatures pin:
// - the pause (the menu, an ad, the win, the scene's start) shows the
//   blocker and stops time and the opponent; letting go of it hides the
//   blocker and, unless the shop is shown, starts time and the opponent,
//   whether or not the opponent was running;
// - the shop stops time and the opponent while it is shown, and lets them
//   go when it closes only if the pause does not hold the game;
// - the wheel and the end of the run stop the opponent alone, and the end
//   of a roll starts it whoever else holds the game.
class PauseState {
 public:
  PauseState(Behaviour& host, const GameParts& parts, const GameUi& ui)
      : host_(host), parts_(parts), ui_(ui) {}

  void Pause();
  void Unpause();
  bool Paused() const { return paused; }

  void HoldForShop();
  void ReleaseShop();

  // Also a start of its own at the scene's start, before the first Unpause.
  void StartOpponent();
  void StopOpponent();

 private:
  void SetTimeRunning(bool running);

  Behaviour& host_;
  const GameParts& parts_;
  const GameUi& ui_;
  bool paused = false;  // by Pause, until Unpause
};

}  // namespace eg
