#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace eg {
namespace {

// Records the calls it gets into a shared journal.
class Probe : public Behaviour {
 public:
  Probe(std::vector<std::string>& journal, std::string name, int order = 0)
      : journal_(journal), name_(std::move(name)), order_(order) {}
  void Awake() override { journal_.push_back(name_ + ".Awake"); }
  void Start() override { journal_.push_back(name_ + ".Start"); }
  void Update() override { journal_.push_back(name_ + ".Update"); }
  void OnDestroy() override { journal_.push_back(name_ + ".OnDestroy"); }
  int StartOrder() const override { return order_; }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
  int order_;
};

class SceneTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the engine, whose scene writes to it
  Engine engine;

  Scene& Load(std::function<void(Scene&)> build) {
    engine.RegisterScene("T", std::move(build));
    engine.LoadSceneNow("T");
    return *engine.ActiveScene();
  }
  void Frame() { engine.Frame(1.0 / 60); }
};

TEST_F(SceneTest, AwakeRunsForEveryBehaviourOnceTheBuildIsCompleteThenStartsInStartOrder) {
  Load([this](Scene& s) {
    s.CreateObject("a").AddComponent<Probe>(journal, "late", 5);
    journal.push_back("built a");
    s.CreateObject("b").AddComponent<Probe>(journal, "early", -10);
    s.CreateObject("c").AddComponent<Probe>(journal, "plain", 0);
  });
  EXPECT_EQ(journal, (std::vector<std::string>{"built a", "late.Awake", "early.Awake",
                                               "plain.Awake"}));
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"early.Start", "plain.Start", "late.Start",
                                               "late.Update", "early.Update", "plain.Update"}));
}

TEST_F(SceneTest, InactiveObjectsWaitForActivationBeforeAwakeAndStart) {
  GameObject* hidden = nullptr;
  Load([&](Scene& s) {
    hidden = &s.CreateObject("hidden");
    hidden->AddComponent<Probe>(journal, "h");
    hidden->SetActive(false);
  });
  Frame();
  EXPECT_TRUE(journal.empty());
  hidden->SetActive(true);
  EXPECT_EQ(journal, std::vector<std::string>{"h.Awake"});
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"h.Awake", "h.Start", "h.Update"}));
}

TEST_F(SceneTest, DestroyedObjectsStayReadableUntilTheEndOfTheFrameAndHandlesThenExpire) {
  Scene& s = Load([](Scene&) {});
  GameObject& parent = s.CreateObject("parent");
  GameObject& child = s.CreateObject("child", &parent);
  child.AddComponent<Probe>(journal, "child");
  Ref<GameObject> parentRef(parent), childRef(child);

  s.Destroy(parent);
  EXPECT_TRUE(parentRef.Exists());
  EXPECT_TRUE(childRef->IsDestroyed());  // children go with their parent
  EXPECT_EQ(childRef->Name(), "child");
  Frame();
  EXPECT_FALSE(parentRef.Exists());
  EXPECT_FALSE(childRef.Exists());
  EXPECT_EQ(journal.back(), "child.OnDestroy");
  EXPECT_EQ(s.FindByName("child"), nullptr);
}

TEST_F(SceneTest, FindByTypeSkipsInactiveObjectsUnlessAsked) {
  Scene& s = Load([this](Scene& scene) {
    GameObject& o = scene.CreateObject("off");
    o.AddComponent<Probe>(journal, "p");
    o.SetActive(false);
  });
  EXPECT_EQ(s.FindObjectOfType<Probe>(), nullptr);
  EXPECT_NE(s.FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(SceneTest, ATemplateMakesAFreshTreeAndAwakesItWhole) {
  Scene& s = Load([](Scene&) {});
  Template<Probe> tmpl([this](Scene& scene, GameObject* parent) -> Probe& {
    GameObject& root = scene.CreateObject("copy", parent);
    scene.CreateObject("part", &root);
    journal.push_back("made");
    return root.AddComponent<Probe>(journal, "copy");
  });
  Probe& a = tmpl.Instantiate(s);
  Probe& b = tmpl.Instantiate(s);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.Object().Children().size(), 1u);
  EXPECT_EQ(journal, (std::vector<std::string>{"made", "copy.Awake", "made", "copy.Awake"}));
}

TEST_F(SceneTest, WorldPositionFollowsTheParentAndKeepsItWhenReparented) {
  Scene& s = Load([](Scene&) {});
  GameObject& board = s.CreateObject("board");
  board.SetPosition({0.5f, 0, 0});
  GameObject& tile = s.CreateObject("tile", &board);
  tile.SetLocalPosition({2.5f, 3, 0});
  EXPECT_EQ(tile.Position(), Vec3(3, 3, 0));
  tile.SetParent(nullptr);
  EXPECT_EQ(tile.Position(), Vec3(3, 3, 0));
}

TEST_F(SceneTest, ASceneChangeRequestedInAFrameHappensAtItsEnd) {
  int built = 0;
  engine.RegisterScene("A", [](Scene&) {});
  engine.RegisterScene("B", [&](Scene&) { ++built; });
  engine.LoadSceneNow("A");
  engine.LoadScene("B");
  engine.LoadScene("B");
  EXPECT_EQ(engine.ActiveScene()->Name(), "A");
  Frame();
  EXPECT_EQ(engine.ActiveScene()->Name(), "B");
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine.SceneLoadCount(), 2);
}

}  // namespace
}  // namespace eg
