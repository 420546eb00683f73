// Who holds the game still: the pause, the shop and the wheel, and what
// each lets go. The table pins today's rule, quirks included; a change of
// the rule changes its rows on purpose.
#include <gtest/gtest.h>

#include <vector>

#include "ai/EnemyAi.h"
#include "flow/GameManager.h"
#include "engine/SceneObject.h"
#include "support/TestGame.h"

namespace eg {
namespace {

using Step = void (GameManager::*)();

struct Case {
  const char* what;
  std::vector<Step> steps;
  float timeScale;
  size_t opponentRoutines;
  bool blocker;
};

TEST(PauseState, EachHolderStopsAndLetsGoAsTodaysRuleSays) {
  constexpr Step kPause = &GameManager::Pause;
  constexpr Step kUnpause = &GameManager::Unpause;
  constexpr Step kShop = &GameManager::OpenShopMenu;  // shows or hides it
  constexpr Step kReward = &GameManager::Reward;
  constexpr Step kEndRoll = &GameManager::EndRoll;
  const Case cases[] = {
      {"a started run: the start and its unpause each start the opponent", {}, 1, 2, false},
      {"the pause", {kPause}, 0, 0, true},
      {"the pause let go", {kPause, kUnpause}, 1, 1, false},
      {"an unpause of a running game starts one more routine", {kUnpause}, 1, 3, false},
      {"the shop", {kShop}, 0, 0, false},
      {"the shop closed", {kShop, kShop}, 1, 1, false},
      {"the pause let go while the shop is shown", {kShop, kPause, kUnpause}, 0, 0, false},
      {"the shop closed after the pause let go", {kShop, kPause, kUnpause, kShop}, 1, 1, false},
      {"the shop closed under the pause", {kPause, kShop, kShop}, 0, 0, true},
      {"the shop opened and closed under the pause", {kShop, kPause, kShop}, 0, 0, true},
      {"an ad's reward: time runs, the wheel holds the opponent", {kPause, kReward}, 1, 0, false},
      {"the wheel's roll ended", {kPause, kReward, kEndRoll}, 1, 1, false},
      {"a roll ending under the pause starts the opponent", {kPause, kEndRoll}, 0, 1, true},
      {"a roll ending while the shop is shown starts the opponent", {kShop, kEndRoll}, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame game;
    game.StartGame();
    GameManager& gm = game.manager();
    for (Step step : c.steps) (gm.*step)();
    EXPECT_EQ(game.engine().time.timeScale, c.timeScale);
    EXPECT_EQ(game.ai().RunningRoutines(), c.opponentRoutines);
    EXPECT_EQ(gm.Ui().blockadeUI->ActiveFlag(), c.blocker);
  }
}

}  // namespace
}  // namespace eg
