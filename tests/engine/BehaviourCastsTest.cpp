#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace eg {
namespace {

// Hierarchies where the asked part does not start the object: a base before
// Behaviour, an interface after it, and a chain below both.
class Labelled {
 public:
  virtual ~Labelled() = default;
  std::string label = "x";
};
class Pulsing {
 public:
  virtual ~Pulsing() = default;
  virtual int Beat() const { return 1; }
};
class Plain : public Behaviour {};
class LabelFirst : public Labelled, public Behaviour {};
class WithPulse : public Behaviour, public Pulsing {
 public:
  int spare = 0;
};
class Deeper : public Labelled, public WithPulse {
 public:
  int Beat() const override { return 2; }
};
class Deepest : public Deeper {};
class SameSizeAsWithPulse : public Behaviour {
 public:
  int a = 0;
  void* b = nullptr;
};

class BehaviourCastsTest : public ::testing::Test {
 protected:
  Engine engine;

  Scene& Load(const std::string& name, std::function<void(Scene&)> build) {
    engine.RegisterScene(name, std::move(build));
    engine.LoadSceneNow(name);
    return *engine.ActiveScene();
  }
  static void MakeMixed(Scene& s) {
    for (int i = 0; i < 3; ++i) {
      s.CreateObject("plain").AddBehaviour<Plain>();
      s.CreateObject("first").AddBehaviour<LabelFirst>();
      SceneObject& o = s.CreateObject("pulse");
      o.AddBehaviour<WithPulse>();
      o.AddBehaviour<Deeper>();
      s.CreateObject("deepest").AddBehaviour<Deepest>();
    }
  }
  // What a plain cast of every behaviour finds, in the scene's order.
  template <class T>
  static std::vector<T*> CastEach(const Scene& s) {
    std::vector<T*> out;
    for (const auto& o : s.Objects())
      for (const auto& b : o->Behaviours())
        if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
  }
  template <class T>
  static void ExpectSameAsCasting(const Scene& s) {
    EXPECT_EQ(s.FindAll<T>(true), CastEach<T>(s)) << typeid(T).name();
    for (const auto& o : s.Objects()) {
      T* cast = nullptr;
      for (const auto& b : o->Behaviours())
        if ((cast = dynamic_cast<T*>(b.get()))) break;
      EXPECT_EQ(o->FindBehaviour<T>(), cast) << typeid(T).name() << " on " << o->Name();
    }
  }
  static void ExpectEveryTypeAsCasting(const Scene& s) {
    ExpectSameAsCasting<Behaviour>(s);
    ExpectSameAsCasting<Plain>(s);
    ExpectSameAsCasting<Labelled>(s);
    ExpectSameAsCasting<LabelFirst>(s);
    ExpectSameAsCasting<Pulsing>(s);
    ExpectSameAsCasting<WithPulse>(s);
    ExpectSameAsCasting<Deeper>(s);
    ExpectSameAsCasting<Deepest>(s);
  }
};

// Every address must be the cast's own, for the first behaviour of a kind
// and for those that reuse what it taught.
TEST_F(BehaviourCastsTest, SearchesFindWhatACastOfEachBehaviourFindsAtTheSameAddresses) {
  Scene& s = Load("mixed", &MakeMixed);
  ExpectEveryTypeAsCasting(s);
  MakeMixed(s);  // more of the kinds already known
  ExpectEveryTypeAsCasting(s);
  Deeper* deeper = s.FindFirst<Deeper>(true);
  ASSERT_NE(deeper, nullptr);
  EXPECT_EQ(static_cast<Pulsing*>(deeper)->Beat(), 2);
  EXPECT_EQ(s.FindAll<Labelled>(true).front()->label, "x");
}

TEST_F(BehaviourCastsTest, AnotherSceneOfTheEngineReusesTheKindsAndAnotherEngineLearnsItsOwn) {
  Load("one", &MakeMixed);
  ExpectEveryTypeAsCasting(*engine.ActiveScene());
  const size_t kinds = engine.casts.KindsKnown();
  EXPECT_EQ(kinds, 5u);
  Scene& again = Load("two", &MakeMixed);
  ExpectEveryTypeAsCasting(again);
  EXPECT_EQ(engine.casts.KindsKnown(), kinds);

  Engine other;
  other.RegisterScene("only", [](Scene& s) {
    s.CreateObject("deepest").AddBehaviour<Deepest>();
    s.CreateObject("first").AddBehaviour<LabelFirst>();
  });
  other.LoadSceneNow("only");
  ExpectEveryTypeAsCasting(*other.ActiveScene());
  EXPECT_EQ(other.casts.KindsKnown(), 2u);
  ExpectEveryTypeAsCasting(again);
}

// The memory of a freed behaviour is often the next one's: what the search
// knew of the old one must not carry over to the new.
TEST_F(BehaviourCastsTest, ABehaviourMadeWhereAFreedOneLivedIsTakenForWhatItIs) {
  Scene& s = Load("reuse", [](Scene&) {});
  for (int round = 0; round < 4; ++round) {
    SceneObject& o = s.CreateObject("a");
    if (round % 2 == 0)
      o.AddBehaviour<WithPulse>();
    else
      o.AddBehaviour<SameSizeAsWithPulse>();
    ExpectEveryTypeAsCasting(s);
    EXPECT_EQ(s.FindAll<Pulsing>(true).size(), round % 2 == 0 ? 1u : 0u);
    s.Destroy(o);
    engine.Frame(1.0 / 60);
  }
}

}  // namespace
}  // namespace eg
