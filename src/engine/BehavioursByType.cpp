/*
 * Extends a type's list of matches on demand, resuming at its scanned position, and corrects the
 * lists when behaviours leave the scene.
 */
#include "engine/BehavioursByType.h"

#include <algorithm>
#include <iterator>

#include "engine/Behaviour.h"
#include "engine/SceneObject.h"

namespace eg {

bool BehavioursByType::FindMore(List& list, BehaviourCasts::Asked asked,
                                const std::vector<Behaviour*>& all) {
  while ((list.scanned = casts_.SkipKnownMisses(all, list.scanned, asked)) < all.size()) {
    Behaviour* b = all[list.scanned++];
    if (void* typed = casts_.Typed(*b, asked)) {
      list.found.push_back({b, typed});
      return true;
    }
  }
  return false;
}

void BehavioursByType::Forget(const std::vector<size_t>& deadPositions) {
  if (deadPositions.empty()) return;
  for (List& list : lists_) {
    // With scanned at 5 and dead positions 1, 4 and 7, two lie below, so scanned becomes 3 and
    // still means the same next behaviour.
    const auto below = std::lower_bound(deadPositions.begin(), deadPositions.end(), list.scanned);
    list.scanned -= size_t(std::distance(deadPositions.begin(), below));
    std::erase_if(list.found, [](const Match& m) { return m.behaviour->Object().IsDestroyed(); });
  }
}

}  // namespace eg
