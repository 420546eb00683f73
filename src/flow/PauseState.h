// Who holds the game still: one rule for every pause.
#pragma once
#include <cstdint>
#include <vector>

#include "flow/PauseHolder.h"

namespace eg {

class Behaviour;
class GameUi;
struct GameParts;

// Every stop and start of game time and of the opponent goes through here.
// Each holder (PauseHolder) takes the game and lets it go explicitly; the
// game is still (time scale 0, opponent stopped) while any holder that
// stops the clock holds it, and the opponent is stopped while any holder
// at all does. Time and the opponent start again only when the last holder
// lets go, so closing one panel never starts the game under another. The
// blocker covers the board while the menu, an ad or the win holds.
class PauseState {
 public:
  PauseState(Behaviour& host, const GameParts& parts, const GameUi& ui)
      : host_(host), parts_(parts), ui_(ui) {}

  // Taking a holder already held, or letting go of one not held, changes nothing.
  void Hold(PauseHolder holder);
  void Release(PauseHolder holder);
  bool Holds(PauseHolder holder) const;
  // The holders now, in the order of PauseHolder.
  std::vector<PauseHolder> Holders() const;
  bool ClockStopped() const;
  bool OpponentStopped() const { return held_ != 0; }

 private:
  static uint32_t Bit(PauseHolder holder) { return 1u << uint32_t(holder); }
  void Apply();

  Behaviour& host_;
  const GameParts& parts_;
  const GameUi& ui_;
  uint32_t held_ = 0;  // a bit per holder
};

}  // namespace eg
