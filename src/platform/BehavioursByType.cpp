/*
 * Fills each type's list step by step from the scene's behaviours and corrects the lists when
 * behaviours die.
 */
#include "platform/BehavioursByType.h"

#include <algorithm>
#include <iterator>

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

namespace eg {

bool BehavioursByType::FindMore(List& list, Cast cast, const std::vector<Behaviour*>& all) {
  while (list.scanned < all.size()) {
    Behaviour* b = all[list.scanned++];
    if (void* typed = cast(b)) {
      list.found.push_back({b, typed});
      return true;
    }
  }
  return false;
}

void BehavioursByType::Forget(const std::vector<size_t>& deadPositions) {
  if (deadPositions.empty()) return;
  for (auto& [type, list] : lists_) {
    // Only dead positions before scanned shift it: with scanned 5 and dead positions 1, 3 and 7,
    // two lie below, so scanned becomes 3.
    const auto below = std::lower_bound(deadPositions.begin(), deadPositions.end(), list.scanned);
    list.scanned -= size_t(std::distance(deadPositions.begin(), below));
    std::erase_if(list.found, [](const Match& m) { return m.behaviour->Object().IsDestroyed(); });
  }
}

}  // namespace eg
