// Enemy formations spawned from the spawn table.
#pragma once
#include <cstdint>
#include <string>

#include "board/FreeCells.h"
#include "types/Team.h"
#include "engine/Int2.h"

namespace eg {

class BoardPlacement;
class CustomScore;
class Engine;

// Enemy formations from the spawn table: the score's band, one of its piece
// rows by chance, and that row's formation laid out a drawn number of times,
// each from the first free cell of the top rows. Every piece of one call
// shares one drawn move time and one drawn wait time.
class FormationSpawner {
 public:
  // Draws from the engine's random numbers; a bad formation goes to its log.
  FormationSpawner(const CustomScore& table, FreeCells cells, Engine& engine)
      : table_(table), cells_(cells), engine_(engine) {}

  // (x, y) is the start cell; kChooseCell in either asks for a free one.
  // The pieces go on the board through board.
  void Spawn(int32_t score, Team team, int32_t x, int32_t y, BoardPlacement& board);

 private:
  // False when the formation holds a character outside the grammar where a
  // piece could stand: the call that lays it out stops there.
  bool LayOut(const std::string& formation, Int2 start, Team team, float moveTime, float waitTime,
              BoardPlacement& board);

  const CustomScore& table_;
  FreeCells cells_;
  Engine& engine_;
};

}  // namespace eg
