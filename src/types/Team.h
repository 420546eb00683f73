// The two sides.
#pragma once
#include <cstdint>

namespace eg {

// The side a piece plays for. Scripts and the dump write it as its number.
// A number that is neither (a script may place a team 2) plays as a side of
// its own: the opponent's rules are for Opponent only, the player's for
// Player only.
enum class Team : int32_t {
  Player = 0,
  Opponent = 1,
};

}  // namespace eg
