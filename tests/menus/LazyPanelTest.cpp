#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/LazyPanel.h"
#include "menus/LazyPanelFiller.h"
#include "engine/Engine.h"

namespace eg {
namespace {

// Says when it is created and started, and what it found under its object.
class Reader : public Behaviour {
 public:
  explicit Reader(std::vector<std::string>& journal) : journal_(journal) {}
  void OnCreate() override { journal_.push_back("reader created"); }
  void OnStart() override {
    journal_.push_back("reader started over " + std::to_string(Object().Children().size()));
  }

 private:
  std::vector<std::string>& journal_;
};

class LazyPanelTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the engine's scene
  Engine engine;
  LazyPanel* panel = nullptr;
  LazyPanelFiller* filler = nullptr;

  // A hidden panel of three parts, each a child named after it, with a
  // reader on the panel's object; a filler when asked.
  void Load(bool withFiller) {
    engine.RegisterScene("T", [this, withFiller](Scene& s) {
      SceneObject& o = s.CreateObject("panel");
      o.AddBehaviour<Reader>(journal);
      panel = &o.AddBehaviour<LazyPanel>();
      for (const char* name : {"one", "two", "three"})
        panel->parts.emplace_back([this, name](SceneObject& p) {
          journal.push_back(std::string("made ") + name);
          p.GetScene().CreateObject(name, &p);
        });
      o.SetActive(false);
      if (withFiller) {
        filler = &s.CreateObject("filler").AddBehaviour<LazyPanelFiller>();
        filler->panels.emplace_back(panel);
      }
    });
    engine.LoadSceneNow("T");
  }
  void Frame() { engine.Frame(1.0 / 60); }
  SceneObject& Panel() { return panel->Object(); }
};

TEST_F(LazyPanelTest, EachPartIsMadeOnceInTurn) {
  Load(false);
  EXPECT_FALSE(panel->Filled());
  EXPECT_TRUE(panel->FillPart());
  LazyPanel::FillAt(Panel());
  EXPECT_TRUE(panel->Filled());
  EXPECT_FALSE(panel->FillPart());
  LazyPanel::FillAll(*engine.ActiveScene());
  EXPECT_EQ(journal, (std::vector<std::string>{"made one", "made two", "made three"}));
  ASSERT_EQ(Panel().Children().size(), 3u);
  EXPECT_EQ(Panel().Children()[2]->Name(), "three");
}

// Shown by a way that knows nothing of it, it is filled as it starts,
// before the panel's other behaviours start and look at it.
TEST_F(LazyPanelTest, APanelShownAnyWayIsFilledBeforeItsOtherBehavioursStart) {
  Load(false);
  Frame();
  EXPECT_TRUE(journal.empty()) << "hidden, nothing is made or started";
  Panel().SetActive(true);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"reader created", "made one", "made two",
                                               "made three", "reader started over 3"}));
}

TEST_F(LazyPanelTest, TheFillerMakesAPartAFrameAfterTheQuietFramesAndSkipsWhatIsMade) {
  Load(true);
  for (int i = 0; i <= LazyPanelFiller::kQuietFrames; ++i) Frame();  // its first: the start
  EXPECT_EQ(journal, (std::vector<std::string>{"made one"}));
  Frame();
  EXPECT_EQ(journal.size(), 2u);
  LazyPanel::FillAt(Panel());
  Frame();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"made one", "made two", "made three"}));
}

}  // namespace
}  // namespace eg
