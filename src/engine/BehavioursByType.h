#pragma once
#include <cstddef>
#include <vector>

#include "engine/BehaviourCasts.h"

namespace eg {

class Behaviour;

// The scene's behaviours of each type asked for, in the scene's order, so
// that finding them each frame does not cast every behaviour of the scene.
// A list looks through the scene's behaviours only as far as it was asked
// to, and never twice at one; the scene tells it which went.
class BehavioursByType {
 public:
  struct Match {
    Behaviour* behaviour;
    void* typed;  // the same object as the asked type
  };
  struct List {
    size_t scanned = 0;  // positions of the scene's list already looked at
    std::vector<Match> found;
  };

  explicit BehavioursByType(BehaviourCasts& casts) : casts_(casts) {}

  List& Of(BehaviourCasts::Asked asked) {
    if (lists_.size() <= asked.index) lists_.resize(asked.index + 1);
    return lists_[asked.index];
  }
  // Looks on through all (the scene's behaviours, in order) for the next one
  // of the asked type, and adds it: false when there is none.
  bool FindMore(List& list, BehaviourCasts::Asked asked, const std::vector<Behaviour*>& all);
  void FindRest(List& list, BehaviourCasts::Asked asked, const std::vector<Behaviour*>& all) {
    while (FindMore(list, asked, all)) {
    }
  }
  // Before the scene erases the behaviours at the given positions of its
  // list (ascending), each dead: they leave every list.
  void Forget(const std::vector<size_t>& deadPositions);
  void Clear() { lists_.clear(); }

 private:
  BehaviourCasts& casts_;
  std::vector<List> lists_;  // by the asked type's number
};

}  // namespace eg
