#pragma once
#include <cstddef>
#include <typeindex>
#include <unordered_map>
#include <vector>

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
    void* typed;  // the same object as the asked type, cast once
  };
  using Cast = void* (*)(Behaviour*);
  struct List {
    size_t scanned = 0;  // positions of the scene's list already looked at
    std::vector<Match> found;
  };

  List& Of(std::type_index type) { return lists_[type]; }
  // Looks on through all (the scene's behaviours, in order) for the next one
  // cast gives a type to, and adds it: false when there is none.
  static bool FindMore(List& list, Cast cast, const std::vector<Behaviour*>& all);
  static void FindRest(List& list, Cast cast, const std::vector<Behaviour*>& all) {
    while (FindMore(list, cast, all)) {
    }
  }
  // Before the scene erases the behaviours at the given positions of its
  // list (ascending), each dead: they leave every list.
  void Forget(const std::vector<size_t>& deadPositions);
  void Clear() { lists_.clear(); }

 private:
  std::unordered_map<std::type_index, List> lists_;
};

}  // namespace eg
