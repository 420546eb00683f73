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
// A one-step look: take what can be taken without being taken back, never
// put the king where an enemy could take it, get out of reach, and climb.
class AutoMoveChooser {
 public:
  struct Choice {
    Ref<ChessPiece> piece;
    Int2 from;
    Int2 to;  // grid cell
    int32_t value = 0;
  };

  // The best move worth making now, or nothing.
  static std::optional<Choice> Choose(const Map& map);

  // The cells of the enemy pieces that could take a player's piece standing
  // on cell, with vacated left empty (pass cell itself for a piece that
  // stays). An enemy on cell itself is taken to be captured.
  static std::vector<Int2> Attackers(const Map& map, Int2 cell, Int2 vacated);
  static bool Attacked(const Map& map, Int2 cell, Int2 vacated) {
    return !Attackers(map, cell, vacated).empty();
  }

 private:
  struct Situation {
    int32_t kingRow = 0;
    std::vector<Int2> kingAttackers;
  };
  static std::optional<int32_t> Value(const Map& map, const ChessPiece& piece, Int2 to,
                                      int32_t captured, int32_t itemWorth, const Situation& s);
  static int32_t OpenWaysUp(const Map& map, Int2 from, Int2 vacated);
};

}  // namespace eg
