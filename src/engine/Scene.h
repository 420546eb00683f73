#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BehavioursByType.h"
#include "engine/SceneObject.h"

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
  BehaviourCasts& Casts() const { return casts_; }

  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  void Destroy(SceneObject& object);
  // Gives root's tree fresh orders after every other, spaced as its old ones
  // were: it is drawn as a tree just made would be. Its place in the lists
  // stays, which only the order of drawing looks past.
  void BringToFront(SceneObject& root);

  // While a build scope is open, OnCreate calls wait for its end, so that the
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
  T* FindFirst(bool includeInactive = false) const {
    return FirstListed<T>([includeInactive](T& t) { return includeInactive || t.Object().ActiveInTree(); });
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const BehavioursByType::Match& m : Listed<T>()) {
      if (m.behaviour->Object().IsDestroyed()) continue;
      if (!includeInactive && !m.behaviour->Object().ActiveInTree()) continue;
      out.push_back(static_cast<T*>(m.typed));
    }
    return out;
  }
  SceneObject* FindByName(std::string_view name, bool includeInactive = true) const;
  Camera* MainCamera() const;

  // Every object, in creation order.
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
  // The behaviours drawn in the world (sprites, lines, texts), in creation
  // order, destroyed and inactive ones included.
  const std::vector<Behaviour*>& WorldDrawables() const { return worldDrawables_; }
  // The UI canvases likewise.
  const std::vector<Behaviour*>& Canvases() const { return canvases_; }
  std::vector<SceneObject*> Roots() const;

  // Frame phases, run by the engine.
  void RunStarts();
  void RunUpdates();
  void FlushDestroyed();
  void CheckConsistency() const;
  bool HasPendingDestruction() const { return pendingDestruction_; }

 private:
  friend class SceneObject;
  void Register(Behaviour& behaviour);
  void ListIfDrawn(Behaviour& behaviour);
  // Wakes the behaviours now due; all says whether an activation may have
  // woken ones that an earlier flush left asleep.
  void FlushCreates(bool all);
  static void SortByStartOrder(std::vector<Behaviour*>& ready);
  void WakeSubtree(SceneObject& object);
  static bool AnyAsleep(const SceneObject& object);
  static void CollectAsleep(SceneObject& object, std::vector<Behaviour*>& out);
  void MarkDestroyed(SceneObject& object);
  static void OrderSpan(const SceneObject& object, uint64_t& first, uint64_t& last);
  static void Rebase(SceneObject& object, uint64_t from, uint64_t to);
  void DestroyAllNow();
  // The first behaviour of type T not destroyed that accept takes: a search
  // that stops at it looks no further through the scene.
  template <class T, class Accept>
  T* FirstListed(Accept accept) const {
    const BehaviourCasts::Asked asked = BehaviourCasts::AskedFor<T>();
    BehavioursByType::List& list = byType_.Of(asked);
    for (size_t i = 0; i < list.found.size() || byType_.FindMore(list, asked, behaviours_); ++i) {
      auto* t = static_cast<T*>(list.found[i].typed);
      if (!list.found[i].behaviour->Object().IsDestroyed() && accept(*t)) return t;
    }
    return nullptr;
  }
  template <class T>
  const std::vector<BehavioursByType::Match>& Listed() const {
    const BehaviourCasts::Asked asked = BehaviourCasts::AskedFor<T>();
    BehavioursByType::List& list = byType_.Of(asked);
    byType_.FindRest(list, asked, behaviours_);
    return list.found;
  }

  Engine* engine_;
  BehaviourCasts& casts_;  // the engine's
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  mutable BehavioursByType byType_;  // found once, then kept up with behaviours_
  std::vector<Behaviour*> worldDrawables_;
  std::vector<Behaviour*> canvases_;
  std::vector<Behaviour*> unstarted_;
  std::vector<Behaviour*> awaitingCreate_;
  size_t createChecked_ = 0;  // awaitingCreate_ below this were found asleep
  size_t createHoles_ = 0;    // null entries that an activation left below createChecked_
  int flushing_ = 0;          // depth of FlushCreates calls on the stack
  std::vector<size_t> deadScratch_;
  bool activationPending_ = false;  // an object became active while building
  int buildDepth_ = 0;
  uint64_t nextOrder_ = 0;
  bool pendingDestruction_ = false;
};

}  // namespace eg
