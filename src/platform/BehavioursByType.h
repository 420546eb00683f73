#pragma once
#include <cstddef>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eg {

class Behaviour;

// The scene's behaviours of each type asked for, in the scene's order, so
// that finding them each frame does not cast every behaviour of the scene.
// A list only ever looks at the behaviours added since it was last asked;
// the scene tells it which went.
class BehavioursByType {
 public:
  struct Match {
    Behaviour* behaviour;
    void* typed;  // the same object as the asked type, cast once
  };
  using Cast = void* (*)(Behaviour*);

  // Those of all (the scene's behaviours, in order) that cast gives a type to.
  const std::vector<Match>& Of(std::type_index type, Cast cast, const std::vector<Behaviour*>& all);
  // Before the scene erases the behaviours at the given positions of its
  // list (ascending), each dead: they leave every list.
  void Forget(const std::vector<size_t>& deadPositions);
  void Clear() { lists_.clear(); }

 private:
  struct List {
    size_t scanned = 0;  // positions of the scene's list already looked at
    std::vector<Match> found;
  };
  std::unordered_map<std::type_index, List> lists_;
};

}  // namespace eg
