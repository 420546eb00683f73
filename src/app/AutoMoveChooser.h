#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Int2.h"
#include "engine/Ref.h"

namespace eg {

class ChessPiece;
class Map;

// The built-in player's judgement: which of the player's resting pieces to
// send where. It only reads the board; the move itself is made by dragging.
// A one-step look on the opponent's own occupancy index, with the cells
// its pieces attack: the king never steps where an enemy could take it and
// runs from an enemy on its way to it, keeps room to run, and climbs; the other pieces take
// what can be taken without being taken back (or for a good trade), take or
// block what attacks the king, never open a line to it, and keep up.
class AutoMoveChooser {
 public:
  struct Choice {
    Ref<ChessPiece> piece;
    Int2 from;
    Int2 to;  // grid cell
    int32_t value = 0;
    bool rescue = false;  // it takes the king out of danger
  };

  // What threatens the player's king now.
  struct Danger {
    bool kingFound = false;
    Int2 king;                    // its grid cell
    bool kingFree = false;        // at rest: it may move now
    std::vector<Int2> attackers;  // the enemies whose moves reach its cell
    int32_t hunters = 0;          // enemies on their way to its cell: they take it on landing
    bool Any() const { return !attackers.empty() || hunters > 0; }
  };

  static Danger KingDanger(const Map& map);
  // The best move worth making now, or nothing.
  static std::optional<Choice> Choose(const Map& map);

  // The cells of the enemy pieces that could take a player's piece standing
  // on cell, with vacated left empty (pass cell itself for a piece that
  // stays). An enemy on cell itself is taken to be captured.
  static std::vector<Int2> Attackers(const Map& map, Int2 cell, Int2 vacated);
  static bool Attacked(const Map& map, Int2 cell, Int2 vacated) {
    return !Attackers(map, cell, vacated).empty();
  }
  // The enemies that could take the player's piece on target once one of
  // the player's pieces has moved from vacated to movedTo (taking whatever
  // enemy stood there).
  static std::vector<Int2> AttackersAfter(const Map& map, Int2 target, Int2 movedTo, Int2 vacated);

  static constexpr int32_t kSaveTheKing = 500;  // for each attacker of the king taken or blocked
};

}  // namespace eg
