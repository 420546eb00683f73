#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"

namespace eg {

class Engine;
class Camera;

// The objects of one loaded scene. Destruction is deferred to the end of the
// frame; until then a destroyed object stays readable.
class Scene {
 public:
  Scene(Engine& engine, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& Name() const { return name_; }
  Engine& GetEngine() const { return *engine_; }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  void Destroy(GameObject& object);

  // While a build scope is open, Awake calls wait for its end, so that the
  // behaviours of a scene or a template see each other complete.
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene) : scene_(scene) { scene_.BeginBuild(); }
    ~BuildScope() { scene_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool Building() const { return buildDepth_ > 0; }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Behaviour* b : behaviours_) {
      if (b->Object().IsDestroyed()) continue;
      if (!includeInactive && !b->Object().ActiveInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(b)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Behaviour* b : behaviours_) {
      if (b->Object().IsDestroyed()) continue;
      if (!includeInactive && !b->Object().ActiveInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
    }
    return out;
  }
  GameObject* FindByName(std::string_view name, bool includeInactive = true) const;
  Camera* MainCamera() const;

  // Every object, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  std::vector<GameObject*> Roots() const;

  // Frame phases, run by the engine.
  void RunStarts();
  void RunUpdates();
  void FlushDestroyed();
  bool HasPendingDestruction() const { return pendingDestruction_; }

 private:
  friend class GameObject;
  void Register(Behaviour& behaviour);
  // Wakes the behaviours now due; all says whether an activation may have
  // woken ones that an earlier flush left asleep.
  void FlushAwake(bool all);
  void AwakeSubtree(GameObject& object);
  static bool HoldsBehaviours(const GameObject& object);
  void MarkDestroyed(GameObject& object);
  void DestroyAllNow();

  Engine* engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> unstarted_;
  std::vector<Behaviour*> awaitingAwake_;
  size_t awakeChecked_ = 0;  // awaitingAwake_ below this were found asleep
  bool activationPending_ = false;  // an object became active while building
  int buildDepth_ = 0;
  uint64_t nextOrder_ = 0;
  bool pendingDestruction_ = false;
};

}  // namespace eg
