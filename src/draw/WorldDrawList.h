#pragma once
#include <cstdint>
#include <vector>

namespace eg {

class Behaviour;
class Scene;

// The world drawables of a scene's active objects in drawing order: far
// to near (larger z first), equal z in the order the objects were made.
class WorldDrawList {
 public:
  enum class Kind { Sprite, Line, Text };
  struct Item {
    float z;
    uint64_t order;
    Kind kind;
    const Behaviour* what;
  };

  const std::vector<Item>& Collect(const Scene& scene);

 private:
  std::vector<Item> items_;  // kept between frames to spare allocations
};

}  // namespace eg
