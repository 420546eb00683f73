// Which pieces an item effect's sweep would change now.
#include "board/EffectReach.h"

#include "board/ChessPiece.h"
#include "board/EffectRun.h"
#include "board/ItemEffects.h"

namespace eg {

// Decides from the piece's present state alone, changing nothing; a bomb's answer comes before any
// look at times.
bool EffectReach::Changes(const EffectRun& run, const ChessPiece& cp) {
  if (cp.IsDead() || cp.IsMoving() || !run.square.Holds(cp.Pos())) return false;
  const bool own = cp.GetTeam() == run.team;
  if (run.kind == EffectRun::Kind::Bomb) return !own;
  if (own != run.warm) return false;
  if (run.kind == EffectRun::Kind::LastingModifier) return true;
  const float field = run.isGearModifier ? cp.WaitTime() : cp.MoveTime();
  const float changed = field + (run.warm ? -run.bonusValue : run.bonusValue);
  // With limits 0.1 and 5, warming a time of 0.3 by 0.25 gives 0.05, so the piece is left alone.
  return changed >= ItemEffects::kLowest && changed <= ItemEffects::kHighest;
}

}  // namespace eg
