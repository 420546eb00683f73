#include "platform/BehavioursByType.h"

#include <algorithm>
#include <iterator>

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

namespace eg {

const std::vector<BehavioursByType::Match>& BehavioursByType::Of(std::type_index type, Cast cast,
                                                                 const std::vector<Behaviour*>& all) {
  List& list = lists_[type];
  for (; list.scanned < all.size(); ++list.scanned) {
    Behaviour* b = all[list.scanned];
    if (void* typed = cast(b)) list.found.push_back({b, typed});
  }
  return list.found;
}

void BehavioursByType::Forget(const std::vector<size_t>& deadPositions) {
  if (deadPositions.empty()) return;
  for (auto& [type, list] : lists_) {
    const auto below = std::lower_bound(deadPositions.begin(), deadPositions.end(), list.scanned);
    list.scanned -= size_t(std::distance(deadPositions.begin(), below));
    std::erase_if(list.found, [](const Match& m) { return m.behaviour->Object().IsDestroyed(); });
  }
}

}  // namespace eg
