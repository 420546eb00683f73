#pragma once

namespace eg {

class EnemyAi;

// The opponent's decision pass written the plain way, as the rules read: for
// every free piece a fresh move list and a fresh list of the player's moves
// from the board, and every candidate weighed against every player's move.
// The real opponent must decide exactly as this does.
class ReferenceEnemyAi {
 public:
  explicit ReferenceEnemyAi(EnemyAi& ai) : ai_(ai) {}

  // One pass over the opponent's list, in its order.
  void DecidePass();

 private:
  EnemyAi& ai_;
};

}  // namespace eg
