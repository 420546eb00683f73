// One running item effect on the board, as its routine keeps it.
#pragma once
#include <cstdint>
#include <vector>

#include "board/EffectSquare.h"
#include "types/Team.h"
#include "engine/Ref.h"

namespace eg {

class ChessPiece;

// What an effect routine has done so far: the dump shows it, the undo of a
// temporary modifier reads its list.
struct EffectRun {
  enum class Kind { Modifier, LastingModifier, Bomb };
  Kind kind = Kind::Modifier;
  EffectSquare square;  // in the board's window as of the last sweep
  int32_t scrolledAt = 0;  // the board's scroll count that square is of
  Team team = Team::Player;
  bool warm = false;            // speeds up the own side; otherwise slows the other
  bool isGearModifier = false;  // changes WaitTime; otherwise MoveTime
  float bonusValue = 0;
  int32_t sweeps = 0;
  std::vector<Ref<ChessPiece>> changed;  // each piece at most once per use
  int32_t destroyed = 0;                 // by a bomb

  // The pieces this use has changed or destroyed so far.
  int32_t Affected() const { return int32_t(changed.size()) + destroyed; }

  // The names the dump gives the kinds.
  static const char* KindName(Kind kind) {
    return kind == Kind::Bomb ? "bomb" : kind == Kind::LastingModifier ? "lastingModifier" : "modifier";
  }
};

}  // namespace eg
