// What can hold the game still, each for its own reason.
#pragma once
#include <array>
#include <cstdint>

namespace eg {

// Each holder takes the game and lets it go itself. The first five stop
// the clock and the opponent; the wheel and the run's end stop the
// opponent alone, so that the disc turns and the board's pictures finish.
enum class PauseHolder : uint8_t {
  Menu,     // the pause window
  Shop,     // the item shop
  Ad,       // an ad on the screen
  Start,    // the scene's start and the start window of a new run
  Win,      // the window of a won game
  Wheel,    // the prize wheel, up until its last roll ends
  RunOver,  // the king is lost
};

inline constexpr std::array<PauseHolder, 7> kPauseHolders{
    PauseHolder::Menu, PauseHolder::Shop,  PauseHolder::Ad,     PauseHolder::Start,
    PauseHolder::Win,  PauseHolder::Wheel, PauseHolder::RunOver};

// The names the dump gives them.
inline const char* PauseHolderName(PauseHolder holder) {
  switch (holder) {
    case PauseHolder::Menu: return "menu";
    case PauseHolder::Shop: return "shop";
    case PauseHolder::Ad: return "ad";
    case PauseHolder::Start: return "start";
    case PauseHolder::Win: return "win";
    case PauseHolder::Wheel: return "wheel";
    case PauseHolder::RunOver: return "runOver";
  }
  return "?";
}

// Whether the holder stops game time as well as the opponent.
inline bool StopsClock(PauseHolder holder) {
  return holder != PauseHolder::Wheel && holder != PauseHolder::RunOver;
}

// Whether the blocker covers the board while the holder holds: the windows
// that take the player away from the board, not the shop, the wheel or the
// start window, which are panels the player works in.
inline bool ShowsBlocker(PauseHolder holder) {
  return holder == PauseHolder::Menu || holder == PauseHolder::Ad || holder == PauseHolder::Win;
}

}  // namespace eg
