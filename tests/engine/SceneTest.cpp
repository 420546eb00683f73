/*
 * Checks the life of scene objects and their behaviours: when they are created, started, run and
 * freed, how they are found, and in what order they are listed. Tests load a scene built by a
 * callback, change it and, where it matters, run a frame, because starts, the freeing of destroyed
 * objects and requested scene changes take place there. Probes write the calls they get into the
 * fixture's journal, which lets a test compare whole call sequences. Creation order is the common
 * thread: it settles wake-ups, frame calls, ties between starts and the drawable lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/LayoutRect.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/WorldLine.h"
#include "engine/WorldSprite.h"
#include "engine/WorldText.h"

namespace eg {
namespace {

// Records the calls it gets into a shared journal.
class Probe : public Behaviour {
 public:
  Probe(std::vector<std::string>& journal, std::string name, int order = 0)
      : journal_(journal), name_(std::move(name)), order_(order) {}
  void OnCreate() override { journal_.push_back(name_ + ".OnCreate"); }
  void OnStart() override { journal_.push_back(name_ + ".OnStart"); }
  void OnFrame() override { journal_.push_back(name_ + ".OnFrame"); }
  // The journal says OnDestroy, without the ending of the method's name; the expectations use that
  // spelling.
  void OnDestroyed() override { journal_.push_back(name_ + ".OnDestroy"); }
  // Lower values start first. The value has no effect on the order of OnCreate or OnFrame, which
  // follow creation.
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

  // A further call registers T again and replaces the running scene, so references into the
  // earlier scene must not be used after it.
  Scene& Load(std::function<void(Scene&)> build) {
    engine.RegisterScene("T", std::move(build));
    engine.LoadSceneNow("T");
    return *engine.ActiveScene();
  }
  void Frame() { engine.Frame(1.0 / 60); }
};

TEST_F(SceneTest, OnCreateRunsForEveryBehaviourOnceTheBuildIsCompleteThenStartsInStartOrder) {
  Load([this](Scene& s) {
    s.CreateObject("a").AddBehaviour<Probe>(journal, "late", 5);
    // Written between the objects, to show that the OnCreate of a waits for the end of the build
    // and does not run inside AddBehaviour.
    journal.push_back("built a");
    s.CreateObject("b").AddBehaviour<Probe>(journal, "early", -10);
    s.CreateObject("c").AddBehaviour<Probe>(journal, "plain", 0);
  });
  EXPECT_EQ(journal, (std::vector<std::string>{"built a", "late.OnCreate", "early.OnCreate",
                                               "plain.OnCreate"}));
  journal.clear();
  Frame();
  // The starts follow the orders -10, 0, 5 and are all done before the first OnFrame; the frame
  // calls then go back to creation order.
  EXPECT_EQ(journal, (std::vector<std::string>{"early.OnStart", "plain.OnStart", "late.OnStart",
                                               "late.OnFrame", "early.OnFrame", "plain.OnFrame"}));
}

// Few orders and many: both start by order and keep the creation order
// within one.
TEST_F(SceneTest, StartsGoByStartOrderThenByCreationWhateverTheOrdersInUse) {
  // The first list has 3 different orders among 7 objects, the second 12 among 16, with ties in
  // both.
  const std::vector<std::vector<int>> orderLists = {
      {0, 2, -1, 0, 2, -1, 0},
      {3, -1, 3, 0, 9, 8, 7, 6, 5, 4, 2, 1, -1, 0, 10, 3},
  };
  for (const std::vector<int>& orders : orderLists) {
    journal.clear();
    Load([&](Scene& s) {
      for (size_t i = 0; i < orders.size(); ++i)
        s.CreateObject("o").AddBehaviour<Probe>(journal, std::to_string(i), orders[i]);
    });
    std::vector<size_t> expected(orders.size());
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = i;
    // A stable sort serves as the reference, since ties keep their index and the index is the
    // creation order. For the first list it gives 2, 5, 0, 3, 6, 1, 4.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](size_t a, size_t b) { return orders[a] < orders[b]; });
    // Drops what the load wrote, so that just the lines of the coming frame are looked at.
    journal.clear();
    Frame();
    std::vector<std::string> starts;
    for (const std::string& line : journal)
      if (line.ends_with(".OnStart")) starts.push_back(line.substr(0, line.find('.')));
    std::vector<std::string> expectedNames;
    for (size_t i : expected) expectedNames.push_back(std::to_string(i));
    EXPECT_EQ(starts, expectedNames);
  }
}

TEST_F(SceneTest, InactiveObjectsWaitForActivationBeforeTheyAreCreatedAndStarted) {
  SceneObject* hidden = nullptr;
  Load([&](Scene& s) {
    hidden = &s.CreateObject("hidden");
    hidden->AddBehaviour<Probe>(journal, "h");
    // Switched off while the build still runs, which is before any OnCreate, so the probe is
    // asleep from the beginning.
    hidden->SetActive(false);
  });
  Frame();
  EXPECT_TRUE(journal.empty());
  // Activation calls OnCreate at once, inside SetActive; OnStart and OnFrame follow in the next
  // frame.
  hidden->SetActive(true);
  EXPECT_EQ(journal, std::vector<std::string>{"h.OnCreate"});
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"h.OnCreate", "h.OnStart", "h.OnFrame"}));
}

TEST_F(SceneTest, DestroyedObjectsStayReadableUntilTheEndOfTheFrameAndHandlesThenExpire) {
  Scene& s = Load([](Scene&) {});
  SceneObject& parent = s.CreateObject("parent");
  SceneObject& child = s.CreateObject("child", &parent);
  child.AddBehaviour<Probe>(journal, "child");
  Ref<SceneObject> parentRef(parent), childRef(child);

  s.Destroy(parent);
  // Exists tells whether the object has been freed, not whether Destroy was called on it;
  // IsDestroyed answers the second question.
  EXPECT_TRUE(parentRef.Exists());
  EXPECT_TRUE(childRef->IsDestroyed());  // children go with their parent
  EXPECT_EQ(childRef->Name(), "child");
  Frame();
  EXPECT_FALSE(parentRef.Exists());
  EXPECT_FALSE(childRef.Exists());
  EXPECT_EQ(journal.back(), "child.OnDestroy");
  EXPECT_EQ(s.FindByName("child"), nullptr);
}

// An object's lifetime token is made when first asked for: one asked for
// while the object is being freed must already say it is gone.
TEST_F(SceneTest, AHandleTakenWhileItsObjectIsFreedIsAlreadyExpired) {
  struct LastWords : Behaviour {
    explicit LastWords(std::vector<Ref<SceneObject>>& out) : out_(out) {}
    // Runs in the middle of the freeing, while Object() can still be reached, so this handle asks
    // for the token at the latest possible moment.
    ~LastWords() override { out_.emplace_back(Object()); }
    std::vector<Ref<SceneObject>>& out_;
  };
  // Local to the test, so it goes before the fixture's engine does. The objects that write to it
  // must therefore be freed by the Frame below.
  std::vector<Ref<SceneObject>> handles;
  Scene& s = Load([](Scene&) {});
  SceneObject& early = s.CreateObject("asked before");
  // Asks for the token early. The first object thus covers a token that already exists, the second
  // one that has to be made during the freeing.
  Ref<SceneObject> before(early);
  early.AddBehaviour<LastWords>(handles);
  s.CreateObject("never asked").AddBehaviour<LastWords>(handles);
  EXPECT_TRUE(before.Exists());
  // Destroy marks the objects and leaves the freeing to the frame, so the list can be walked while
  // its entries are destroyed.
  for (const auto& o : s.Objects()) s.Destroy(*o);
  Frame();
  ASSERT_EQ(handles.size(), 2u);
  EXPECT_FALSE(before.Exists());
  EXPECT_FALSE(handles[0].Exists());
  EXPECT_FALSE(handles[1].Exists());
}

TEST_F(SceneTest, FindByTypeSkipsInactiveObjectsUnlessAsked) {
  Scene& s = Load([this](Scene& scene) {
    SceneObject& o = scene.CreateObject("off");
    o.AddBehaviour<Probe>(journal, "p");
    o.SetActive(false);
  });
  EXPECT_EQ(s.FindFirst<Probe>(), nullptr);
  EXPECT_NE(s.FindFirst<Probe>(true), nullptr);
}

// What a type search found is kept and kept up: asked between every change,
// it must answer as a search of the whole scene would.
TEST_F(SceneTest, FindByTypeKeepsUpWithWhatIsMadeDestroyedAndSwitchedOff) {
  class Other : public Behaviour {};
  Scene& s = Load([](Scene&) {});
  auto names = [&s] {
    std::vector<std::string> out;
    // Passing true includes inactive objects, so a name drops out of the result through
    // destruction and not through being switched off.
    for (const Probe* p : s.FindAll<Probe>(true)) out.push_back(p->Object().Name());
    return out;
  };
  auto make = [&](const char* name) -> SceneObject& {
    SceneObject& o = s.CreateObject(name);
    o.AddBehaviour<Other>();
    o.AddBehaviour<Probe>(journal, name);
    return o;
  };
  SceneObject& a = make("a");
  make("b");
  EXPECT_EQ(s.FindFirst<Other>(true), a.FindBehaviour<Other>());  // looks no further than a
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
  s.Destroy(a);
  EXPECT_EQ(names(), (std::vector<std::string>{"b"}));  // gone at once, freed at the frame's end
  Frame();
  SceneObject& c = make("c");
  SceneObject& d = make("d");
  EXPECT_EQ(names(), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(s.FindFirst<Probe>()->Object().Name(), "b");

  s.Destroy(c);
  // In the same frame c is destroyed and d merely switched off: the first must leave the kept
  // result, the second must stay in it.
  d.SetActive(false);
  Frame();
  EXPECT_EQ(names(), (std::vector<std::string>{"b", "d"}));
  EXPECT_EQ(s.FindAll<Probe>().size(), 1u);  // d is off
  make("e");
  EXPECT_EQ(names(), (std::vector<std::string>{"b", "d", "e"}));
  // These are b, d and e. The earlier FindFirst<Other> stopped at a, so what it learned must not
  // be taken for the full list.
  EXPECT_EQ(s.FindAll<Other>(true).size(), 3u);
}

TEST_F(SceneTest, ATemplateMakesAFreshTreeAndCreatesItWhole) {
  Scene& s = Load([](Scene&) {});
  Template<Probe> tmpl([this](Scene& scene, SceneObject* parent) -> Probe& {
    SceneObject& root = scene.CreateObject("copy", parent);
    scene.CreateObject("part", &root);
    journal.push_back("made");
    return root.AddBehaviour<Probe>(journal, "copy");
  });
  // Each Clone runs the builder anew, and OnCreate comes after the builder has returned. That is
  // why "made" stands before "copy.OnCreate", although the probe is added after that line is
  // written.
  Probe& a = tmpl.Clone(s);
  Probe& b = tmpl.Clone(s);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.Object().Children().size(), 1u);
  EXPECT_EQ(journal, (std::vector<std::string>{"made", "copy.OnCreate", "made", "copy.OnCreate"}));
}

// New objects wake only their own behaviours; sleeping ones wake when an
// activation reaches them, also one made while a template is being built.
TEST_F(SceneTest, SleepingBehavioursWakeOnActivationWhateverIsBuiltMeanwhile) {
  SceneObject* hidden = nullptr;
  SceneObject* orphanParent = nullptr;
  SceneObject* orphan = nullptr;
  Scene& s = Load([&](Scene& scene) {
    hidden = &scene.CreateObject("hidden");
    hidden->AddBehaviour<Probe>(journal, "hidden");
    hidden->SetActive(false);
    orphanParent = &scene.CreateObject("off");
    orphanParent->SetActive(false);
    // Not switched off itself: it sleeps because its parent is inactive, so moving it under an
    // active parent is enough to wake it.
    orphan = &scene.CreateObject("orphan", orphanParent);
    orphan->AddBehaviour<Probe>(journal, "orphan");
  });
  Template<Probe> plain([this](Scene& scene, SceneObject* parent) -> Probe& {
    SceneObject& root = scene.CreateObject("copy", parent);
    scene.CreateObject("part", &root);
    return root.AddBehaviour<Probe>(journal, "copy");
  });
  Template<Probe> waking([&](Scene& scene, SceneObject* parent) -> Probe& {
    SceneObject& root = scene.CreateObject("waker", parent);
    // Both changes reach a sleeper from inside a build. The waker's own probe is added after them
    // and is the last of the three to be created.
    hidden->SetActive(true);
    orphan->SetParent(&root, false);
    return root.AddBehaviour<Probe>(journal, "waker");
  });
  plain.Clone(s);
  EXPECT_EQ(journal, std::vector<std::string>{"copy.OnCreate"});
  waking.Clone(s);
  EXPECT_EQ(journal, (std::vector<std::string>{"copy.OnCreate", "hidden.OnCreate",
                                               "orphan.OnCreate", "waker.OnCreate"}));
  plain.Clone(s);
  EXPECT_EQ(journal.size(), 5u);  // each behaviour wakes once
}

TEST_F(SceneTest, WorldPositionFollowsTheParentAndKeepsItWhenReparented) {
  Scene& s = Load([](Scene&) {});
  SceneObject& board = s.CreateObject("board");
  board.SetPosition({0.5f, 0, 0});
  SceneObject& tile = s.CreateObject("tile", &board);
  tile.SetLocalPosition({2.5f, 3, 0});
  // In x this is 0.5 + 2.5 = 3. The numbers are exact in binary, so comparing floats for equality
  // holds here.
  EXPECT_EQ(tile.Position(), Vec3(3, 3, 0));
  // Without a parent, local and world position are the same, so the local x has to change from 2.5
  // to 3 for the tile to stay where it is.
  tile.SetParent(nullptr);
  EXPECT_EQ(tile.Position(), Vec3(3, 3, 0));
}

TEST_F(SceneTest, ASceneChangeRequestedInAFrameHappensAtItsEnd) {
  int built = 0;
  engine.RegisterScene("A", [](Scene&) {});
  engine.RegisterScene("B", [&](Scene&) { ++built; });
  engine.LoadSceneNow("A");
  engine.LoadScene("B");
  // The same request again before the frame ends must not build B twice.
  engine.LoadScene("B");
  EXPECT_EQ(engine.ActiveScene()->Name(), "A");
  Frame();
  EXPECT_EQ(engine.ActiveScene()->Name(), "B");
  EXPECT_EQ(built, 1);
  // One load for A, made directly, and one for B, made at the end of the frame.
  EXPECT_EQ(engine.SceneLoadCount(), 2);
}

// An activation wakes the sleepers it reaches, in the order they were made,
// and leaves those under other inactive objects asleep.
TEST_F(SceneTest, AnActivationWakesTheSleepersOfItsSubtreeInCreationOrderAndNoOthers) {
  SceneObject* box = nullptr;
  SceneObject* other = nullptr;
  Scene& s = Load([&](Scene& scene) {
    box = &scene.CreateObject("box");
    box->SetActive(false);
    other = &scene.CreateObject("other");
    other->AddBehaviour<Probe>(journal, "other");
    other->SetActive(false);
    SceneObject& inner = scene.CreateObject("inner", box);
    inner.AddBehaviour<Probe>(journal, "inner");
    // Added after the probe of inner, although box is the parent: the wake order expected below
    // follows the making of the behaviours and not the tree.
    box->AddBehaviour<Probe>(journal, "box");
    SceneObject& shut = scene.CreateObject("shut", box);
    shut.AddBehaviour<Probe>(journal, "shut");
    // Inactive in its own right, so activating box does not wake it; it needs its own
    // SetActive(true) further down.
    shut.SetActive(false);
  });
  EXPECT_TRUE(journal.empty());
  box->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"inner.OnCreate", "box.OnCreate"}));
  box->SetActive(false);
  box->SetActive(true);
  // Going off and on again does not repeat OnCreate.
  EXPECT_EQ(journal.size(), 2u);
  s.FindByName("shut")->SetActive(true);
  other->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"inner.OnCreate", "box.OnCreate", "shut.OnCreate",
                                               "other.OnCreate"}));
  Frame();
  // box was activated twice before its first frame, so a start queued once per activation would
  // show here as 2.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "box.OnStart"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "other.OnStart"), 1);
}

// A tree brought to the front sorts after everything made before, its parts
// in their old order, and keeps its place in the scene's lists.
TEST_F(SceneTest, ATreeBroughtToTheFrontSortsAfterNewerObjectsInItsOwnOrder) {
  Scene& s = Load([](Scene&) {});
  SceneObject& root = s.CreateObject("root");
  SceneObject& part = s.CreateObject("part", &root);
  // The part's sprite is added before the root's line, so the drawable list (sprite, line) differs
  // from the sort order (root, part). This lets the checks below tell the two apart.
  Behaviour* sprite = &part.AddBehaviour<WorldSprite>();
  Behaviour* line = &root.AddBehaviour<WorldLine>();
  SceneObject& newer = s.CreateObject("newer");
  s.BringToFront(root);
  EXPECT_GT(root.Order(), newer.Order());
  EXPECT_GT(part.Order(), root.Order());
  // An object made afterwards still sorts last, so the orders handed out by BringToFront must also
  // move on the one that the next new object gets.
  EXPECT_GT(s.CreateObject("newest").Order(), part.Order());
  EXPECT_EQ(s.WorldDrawables(), (std::vector<Behaviour*>{sprite, line}));
  // Moving to the front changes Order() and leaves the scene's object list as it was, with root
  // still first.
  EXPECT_EQ(s.Objects().front().get(), &root);
}

// What the backend draws from: the world's sprites, lines and texts and the
// canvases, listed as they are made, gone with their objects.
TEST_F(SceneTest, DrawablesAreListedAsMadeAndLeaveAndReturnWithTheirObjects) {
  Scene& s = Load([](Scene&) {});
  SceneObject& a = s.CreateObject("a");
  // A behaviour that draws nothing, made first, to show that it is left out of the list.
  a.AddBehaviour<Probe>(journal, "a");
  Behaviour* sprite = &a.AddBehaviour<WorldSprite>();
  Behaviour* text = &a.AddBehaviour<WorldText>();
  SceneObject& b = s.CreateObject("b");
  Behaviour* line = &b.AddBehaviour<WorldLine>();
  Behaviour* canvas = &s.CreateObject("ui").AddBehaviour<Canvas>();
  EXPECT_EQ(s.WorldDrawables(), (std::vector<Behaviour*>{sprite, text, line}));
  EXPECT_EQ(s.Canvases(), (std::vector<Behaviour*>{canvas}));
  EXPECT_EQ(sprite->Drawn(), DrawnAs::WorldSprite);
  EXPECT_EQ(a.FindBehaviour<Probe>()->Drawn(), DrawnAs::Nothing);

  s.Destroy(a);
  s.Destroy(canvas->Object());
  EXPECT_EQ(s.WorldDrawables().size(), 3u) << "kept until the end of the frame";
  Frame();
  EXPECT_EQ(s.WorldDrawables(), (std::vector<Behaviour*>{line}));
  EXPECT_TRUE(s.Canvases().empty());
}

}  // namespace
}  // namespace eg
