// The game scene's shop and help windows are made after the scene, a part
// a frame, or when first needed. A player and a script must not tell when.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"
#include "support/TestGame.h"

namespace eg {
namespace {

using test::json;

std::vector<std::string> Clips(TestGame& game) {
  std::vector<std::string> names;
  for (const PlayedClip& c : game.sounds().TakePlayed()) names.push_back(c.name);
  return names;
}

// Opened at once (made by the opening) or after the frames that make it,
// a window's buttons work and click once, as every other button.
TEST(GamePanels, AWindowOpenedBeforeOrAfterItIsMadeWorksAndClicksOnce) {
  struct Window {
    const char* name;
    std::function<void(TestGame&)> open;
    const char* closeButton;
  };
  const Window windows[] = {
      {"ShopMenu", [](TestGame& g) { g.Click("ShopButton"); }, "ShopCloseButton"},
      {"HelpMenu",
       [](TestGame& g) {
         g.Click("SettingsMenuButton");
         g.Click("HelpButton");
       },
       "HelpCloseButton"},
  };
  for (const Window& w : windows)
    for (const int framesFirst : {0, 30}) {
      SCOPED_TRACE(std::string(w.name) + " after " + std::to_string(framesFirst) + " frames");
      TestGame game;
      game.StartGame();
      game.Frames(framesFirst);
      w.open(game);
      const SceneObject* window = game.scene().FindByName(w.name);
      ASSERT_NE(window, nullptr);
      ASSERT_TRUE(window->ActiveInTree());
      Clips(game);
      game.Click(w.closeButton);
      EXPECT_FALSE(window->ActiveInTree());
      EXPECT_EQ(Clips(game), std::vector<std::string>{"ui_click"});
    }
}

std::vector<std::string> UiNames(const json& dump) {
  std::vector<std::string> names;
  for (const json& e : dump.at("ui")) names.push_back(e.at("name").get<std::string>());
  return names;
}

size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
  return size_t(std::find(names.begin(), names.end(), name) - names.begin());
}

// Dumped before anything is made, once the frames have made it all, or
// after it was opened: the same elements, each window's between its own
// object and the next window's.
TEST(GamePanels, TheDumpListsEveryWindowsElementsInTheirPlaceWhenTheyWereMadeOrNot) {
  HeadlessProcess process;
  const auto run = process.Run(3,
                               "load Game\n"
                               "dump\n"
                               "frames 30\n"
                               "dump\n"
                               "click StartGameButton\n"
                               "click ShopButton\n"
                               "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 3u);
  std::vector<std::vector<std::string>> listed;
  for (const std::string& line : lines) {
    const auto dump = test::ReadJson(line);
    ASSERT_TRUE(dump);
    listed.push_back(UiNames(*dump));
  }
  EXPECT_EQ(listed[1], listed[0]);
  EXPECT_EQ(listed[2], listed[0]);
  const std::vector<std::string>& names = listed[0];
  const char* const order[] = {"ShopMenu",     "ShopWhitePoints", "Offer_Gold",    "ShopCloseButton",
                               "MenuUI",       "HelpMenu",        "HelpMenuPanel", "HelpRow9",
                               "HelpCloseButton", "WinGameWindow"};
  for (size_t i = 1; i < std::size(order); ++i) {
    ASSERT_LT(IndexOf(names, order[i]), names.size()) << order[i];
    EXPECT_LT(IndexOf(names, order[i - 1]), IndexOf(names, order[i])) << order[i];
  }
}

}  // namespace
}  // namespace eg
