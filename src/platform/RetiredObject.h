#pragma once
#include <memory>
#include <vector>

namespace eg {

class SceneObject;

// An object tree that was destroyed but kept, so that its owner can bring it
// back with Scene::Revive rather than build a new one. The tree is freed
// with its keeper.
class RetiredObject {
 public:
  RetiredObject() = default;
  RetiredObject(const RetiredObject&) = delete;
  RetiredObject& operator=(const RetiredObject&) = delete;
  ~RetiredObject();

  // A tree is kept and ready for Revive.
  bool Holds() const { return !objects_.empty(); }
  // A tree was retired into this keeper and awaits the end of its frame.
  bool Awaits() const { return awaited_ != nullptr; }
  void Free();

 private:
  friend class Scene;
  friend class SceneObject;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // in creation order
  SceneObject* awaited_ = nullptr;
};

}  // namespace eg
