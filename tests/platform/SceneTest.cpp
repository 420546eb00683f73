/*
 * Runs scenes through an Engine and compares the order of Awake, Start, Update and OnDestroy with
 * a journal that Probe fills. Load builds a scene at once and returns it, and Frame moves it on:
 * starts, updates, the removal of destroyed objects and requested scene changes happen there.
 * Awake comes earlier, when a build is complete or an activation reaches a sleeping behaviour. The
 * later tests hand a tree to a RetiredObject with Retire, let a frame end, and take it back with
 * Revive.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
  // The journal is kept by reference and must outlive the probe. The order affects nothing but
  // StartOrder.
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
  // Members are destroyed in reverse order, so the engine goes before the journal it writes to.
  Engine engine;

  // The build runs inside this call, so a test can set its local pointers there and use them right
  // after. The returned reference is good until another scene is loaded.
  Scene& Load(std::function<void(Scene&)> build) {
    engine.RegisterScene("T", std::move(build));
    engine.LoadSceneNow("T");
    return *engine.ActiveScene();
  }
  // Written as 1.0 because 1 / 60 in integers would be 0.
  void Frame() { engine.Frame(1.0 / 60); }
};

TEST_F(SceneTest, AwakeRunsForEveryBehaviourOnceTheBuildIsCompleteThenStartsInStartOrder) {
  Load([this](Scene& s) {
    // Creation order and start order differ on purpose: 5, -10 and 0 must start as early, plain,
    // late, while Awake and Update keep the order of creation.
    s.CreateObject("a").AddComponent<Probe>(journal, "late", 5);
    journal.push_back("built a");
    s.CreateObject("b").AddComponent<Probe>(journal, "early", -10);
    s.CreateObject("c").AddComponent<Probe>(journal, "plain", 0);
  });
  // "built a" comes first, so adding a component during a build doesn't wake it yet.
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
    // The probe was added while its object was still active; it stays asleep because the object is
    // inactive by the time the build completes.
    hidden->SetActive(false);
  });
  Frame();
  EXPECT_TRUE(journal.empty());
  hidden->SetActive(true);
  // Awake runs within SetActive itself, while Start waits for the next frame.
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

  // Destroy marks the object and its children; they leave the scene when the frame ends.
  s.Destroy(parent);
  EXPECT_TRUE(parentRef.Exists());
  EXPECT_TRUE(childRef->IsDestroyed());  // children go with their parent
  EXPECT_EQ(childRef->Name(), "child");
  Frame();
  // After this frame the references parent and child must not be used; the Ref handles can still
  // be asked.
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
  // The search needs the argument true to see components on inactive objects.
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
  // "made" precedes "copy.Awake" in each round, so a copy wakes after its builder has returned and
  // its child part is there.
  EXPECT_EQ(journal, (std::vector<std::string>{"made", "copy.Awake", "made", "copy.Awake"}));
}

// New objects wake only their own behaviours; sleeping ones wake when an
// activation reaches them, also one made while a template is being built.
TEST_F(SceneTest, SleepingBehavioursWakeOnActivationWhateverIsBuiltMeanwhile) {
  GameObject* hidden = nullptr;
  GameObject* orphanParent = nullptr;
  GameObject* orphan = nullptr;
  Scene& s = Load([&](Scene& scene) {
    hidden = &scene.CreateObject("hidden");
    hidden->AddComponent<Probe>(journal, "hidden");
    hidden->SetActive(false);
    orphanParent = &scene.CreateObject("off");
    orphanParent->SetActive(false);
    // The orphan isn't switched off itself; it sleeps because its parent is inactive.
    orphan = &scene.CreateObject("orphan", orphanParent);
    orphan->AddComponent<Probe>(journal, "orphan");
  });
  Template<Probe> plain([this](Scene& scene, GameObject* parent) -> Probe& {
    GameObject& root = scene.CreateObject("copy", parent);
    scene.CreateObject("part", &root);
    return root.AddComponent<Probe>(journal, "copy");
  });
  Template<Probe> waking([&](Scene& scene, GameObject* parent) -> Probe& {
    GameObject& root = scene.CreateObject("waker", parent);
    hidden->SetActive(true);
    // Moving the orphan under an active parent activates it without any SetActive call.
    orphan->SetParent(&root, false);
    return root.AddComponent<Probe>(journal, "waker");
  });
  plain.Instantiate(s);
  // Building an unrelated copy must not wake the sleepers hidden and orphan.
  EXPECT_EQ(journal, std::vector<std::string>{"copy.Awake"});
  waking.Instantiate(s);
  // The two sleepers activated during the build wake ahead of the waker's own behaviour.
  EXPECT_EQ(journal, (std::vector<std::string>{"copy.Awake", "hidden.Awake", "orphan.Awake",
                                               "waker.Awake"}));
  plain.Instantiate(s);
  EXPECT_EQ(journal.size(), 5u);  // each behaviour wakes once
}

TEST_F(SceneTest, WorldPositionFollowsTheParentAndKeepsItWhenReparented) {
  Scene& s = Load([](Scene&) {});
  GameObject& board = s.CreateObject("board");
  board.SetPosition({0.5f, 0, 0});
  GameObject& tile = s.CreateObject("tile", &board);
  tile.SetLocalPosition({2.5f, 3, 0});
  // World x is 0.5 + 2.5 = 3. These values are exact in binary floating point, so comparing for
  // equality is sound.
  EXPECT_EQ(tile.Position(), Vec3(3, 3, 0));
  // To stay at (3, 3, 0) without the board, the tile's local x has to change from 2.5 to 3.
  tile.SetParent(nullptr);
  EXPECT_EQ(tile.Position(), Vec3(3, 3, 0));
}

TEST_F(SceneTest, ASceneChangeRequestedInAFrameHappensAtItsEnd) {
  int built = 0;
  engine.RegisterScene("A", [](Scene&) {});
  engine.RegisterScene("B", [&](Scene&) { ++built; });
  engine.LoadSceneNow("A");
  engine.LoadScene("B");
  // The repeated request is merged with the first: B is built once, and the load count of 2 is one
  // for A and one for B.
  engine.LoadScene("B");
  EXPECT_EQ(engine.ActiveScene()->Name(), "A");
  Frame();
  EXPECT_EQ(engine.ActiveScene()->Name(), "B");
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine.SceneLoadCount(), 2);
}

// An activation wakes the sleepers it reaches, in the order they were made,
// and leaves those under other inactive objects asleep.
TEST_F(SceneTest, AnActivationWakesTheSleepersOfItsSubtreeInCreationOrderAndNoOthers) {
  GameObject* box = nullptr;
  GameObject* other = nullptr;
  Scene& s = Load([&](Scene& scene) {
    box = &scene.CreateObject("box");
    box->SetActive(false);
    other = &scene.CreateObject("other");
    other->AddComponent<Probe>(journal, "other");
    other->SetActive(false);
    GameObject& inner = scene.CreateObject("inner", box);
    // The inner probe is added before the box's own, so it wakes first although its object is the
    // child: the order is that of the behaviours, not of the tree.
    inner.AddComponent<Probe>(journal, "inner");
    box->AddComponent<Probe>(journal, "box");
    GameObject& shut = scene.CreateObject("shut", box);
    shut.AddComponent<Probe>(journal, "shut");
    // Switched off itself, so activating the box stops here and this probe sleeps on.
    shut.SetActive(false);
  });
  EXPECT_TRUE(journal.empty());
  box->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"inner.Awake", "box.Awake"}));
  // Switching off and on again must not wake a behaviour a second time.
  box->SetActive(false);
  box->SetActive(true);
  EXPECT_EQ(journal.size(), 2u);
  // FindByName also finds an inactive object; the result is used without a null check.
  s.FindByName("shut")->SetActive(true);
  other->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"inner.Awake", "box.Awake", "shut.Awake",
                                               "other.Awake"}));
  Frame();
  // Starts are counted because the box was activated twice and must still start once.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "box.Start"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "other.Start"), 1);
}

// A retired tree dies to the scene exactly as a destroyed one does, and
// comes back as if new: last in creation order, with a new lifetime.
TEST_F(SceneTest, ARetiredTreeGoesLikeADestroyedOneAndRevivesAsIfJustMade) {
  Scene& s = Load([](Scene&) {});
  RetiredObject keeper;
  GameObject& holder = s.CreateObject("holder");
  GameObject& root = s.CreateObject("root", &holder);
  root.AddComponent<Probe>(journal, "root");
  GameObject& part = s.CreateObject("part", &root);
  part.AddComponent<Probe>(journal, "part");
  part.SetLocalPosition({1, 2, 3});
  // Lets the tree wake and start in its first life, so that the calls after Revive are clearly a
  // second round.
  Frame();
  Ref<GameObject> oldLife(root);
  journal.clear();

  // Retire marks the tree as destroyed right away, but the keeper gets it when the frame ends:
  // until then it Awaits, afterwards it Holds.
  EXPECT_TRUE(s.Retire(root, keeper));
  EXPECT_TRUE(keeper.Awaits());
  EXPECT_TRUE(oldLife.Exists());
  EXPECT_TRUE(part.IsDestroyed());
  EXPECT_EQ(s.Revive(keeper), nullptr);  // not before the end of the frame
  Frame();
  // No Update appears, so a retired tree isn't updated in the frame that takes it out.
  EXPECT_EQ(journal, (std::vector<std::string>{"root.OnDestroy", "part.OnDestroy"}));
  EXPECT_FALSE(oldLife.Exists());
  EXPECT_TRUE(keeper.Holds());
  EXPECT_EQ(s.FindByName("root"), nullptr);
  EXPECT_EQ(s.FindObjectsOfType<Probe>(true).size(), 0u);
  EXPECT_TRUE(holder.Children().empty());

  // Made while the tree is away, to show that the revived objects are placed behind it and don't
  // return to their old place.
  GameObject& newer = s.CreateObject("newer");
  journal.clear();
  GameObject* back = s.Revive(keeper);
  // The same object comes back at the same address, so the references root and part work again,
  // while a Ref from the old life stays expired.
  ASSERT_EQ(back, &root);
  EXPECT_FALSE(keeper.Holds());
  EXPECT_FALSE(oldLife.Exists());  // the old life stays over
  EXPECT_TRUE(Ref<GameObject>(root).Exists());
  EXPECT_FALSE(root.IsDestroyed());
  // The tree returns without its former parent, although the holder still exists; links inside the
  // tree are kept.
  EXPECT_EQ(root.Parent(), nullptr);
  ASSERT_EQ(root.Children().size(), 1u);
  EXPECT_EQ(root.Children()[0], &part);
  EXPECT_EQ(part.Position(), Vec3(1, 2, 3));
  EXPECT_GT(root.Order(), newer.Order());
  EXPECT_GT(part.Order(), root.Order());
  const auto& all = s.Objects();
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[all.size() - 2].get(), &root);
  EXPECT_EQ(all.back().get(), &part);
  // Awake runs within Revive; Start and Update follow in the next frame, though both probes had
  // started before.
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "part.Awake"}));
  EXPECT_EQ(s.FindObjectsOfType<Probe>().size(), 2u);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "part.Awake", "root.Start",
                                               "part.Start", "root.Update", "part.Update"}));

  // The same keeper takes the tree back for another round, and again after.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(s.Retire(root, keeper)) << round;
    Frame();
    EXPECT_FALSE(keeper.Awaits()) << round;
    EXPECT_EQ(s.Revive(keeper), &root) << round;
  }
}

// The root comes back as the root even when a part was made before it.
TEST_F(SceneTest, ARevivedTreeAnswersItsRootWhateverOrderItsPartsWereMadeIn) {
  Scene& s = Load([](Scene&) {});
  RetiredObject keeper;
  GameObject& early = s.CreateObject("early");
  GameObject& root = s.CreateObject("root");
  // The child is older than its root, so a Revive that answered the first object in creation order
  // would give the wrong one.
  early.SetParent(&root);
  EXPECT_TRUE(s.Retire(root, keeper));
  Frame();
  EXPECT_EQ(s.Revive(keeper), &root);
  EXPECT_EQ(early.Parent(), &root);
  // Reviving gives new order numbers but keeps the parts in their old order among themselves.
  EXPECT_LT(early.Order(), root.Order());
}

TEST_F(SceneTest, AKeeperTakesOneTreeAtATimeAndFreesItsTreeWithItself) {
  Scene& s = Load([](Scene&) {});
  Ref<GameObject> second;
  {
    // The inner scope ends the keeper while it holds a tree, which frees that tree.
    RetiredObject keeper;
    GameObject& a = s.CreateObject("a");
    GameObject& b = s.CreateObject("b");
    a.AddComponent<Probe>(journal, "a");
    second = Ref<GameObject>(b);
    EXPECT_TRUE(s.Retire(a, keeper));
    // A false result doesn't leave the object as it was: it is destroyed in the usual way, so the
    // caller must count it as gone.
    EXPECT_FALSE(s.Retire(b, keeper));  // busy: b is just destroyed
    EXPECT_FALSE(s.Retire(a, keeper));  // already on its way
    Frame();
    EXPECT_TRUE(keeper.Holds());
    EXPECT_FALSE(second.Exists());
    GameObject& c = s.CreateObject("c");
    EXPECT_FALSE(s.Retire(c, keeper));  // still holds a
    Frame();
    EXPECT_EQ(s.FindByName("c"), nullptr);
  }  // a goes with its keeper

  // A keeper gone before the end of the frame leaves its tree to be freed.
  GameObject& d = s.CreateObject("d");
  d.AddComponent<Probe>(journal, "d");
  {
    // This keeper is destroyed before the frame ends, so the tree has nowhere to go and is freed
    // with its usual OnDestroy.
    RetiredObject early;
    EXPECT_TRUE(s.Retire(d, early));
  }
  Frame();
  EXPECT_EQ(s.FindByName("d"), nullptr);
  EXPECT_EQ(journal.back(), "d.OnDestroy");

  // A retired tree under a parent that dies with it comes back on its own.
  RetiredObject keeper;
  GameObject& parent = s.CreateObject("parent");
  GameObject& kept = s.CreateObject("kept", &parent);
  EXPECT_TRUE(s.Retire(kept, keeper));
  // Destroying the parent after Retire must not pull the kept child down with it.
  s.Destroy(parent);
  Frame();
  GameObject* back = s.Revive(keeper);
  ASSERT_EQ(back, &kept);
  EXPECT_EQ(kept.Parent(), nullptr);
  // The first Revive emptied the keeper, so a second has nothing to give.
  EXPECT_EQ(s.Revive(keeper), nullptr);
}

}  // namespace
}  // namespace eg
