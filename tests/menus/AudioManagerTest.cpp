/*
 * Checks how a sound asked for by name reaches the player: the manager looks the name up in its
 * list and plays the clip on the source of its own object, where the test game records it. The
 * fixture empties that record after the start, so each test sees only its own clips. The last test
 * goes the whole way from a press on a real button.
 */
#include <gtest/gtest.h>

#include "menus/AudioManager.h"
#include "engine/LayoutRect.h"
#include "engine/SoundPlayer.h"
#include "support/TestGame.h"

namespace eg {
namespace {

// Keeps the order of playing and drops position and volume, so that a test can compare names
// alone.
std::vector<std::string> Names(const std::vector<PlayedClip>& played) {
  std::vector<std::string> names;
  for (const PlayedClip& c : played) names.push_back(c.name);
  return names;
}

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.StartGame();
    manager = game.scene().FindFirst<AudioManager>(true);
    ASSERT_NE(manager, nullptr);
    // Taking the record also empties it, so sounds from the start are not counted.
    game.sounds().TakePlayed();
  }
  TestGame game;
  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, ItPlaysOnTheSourceOfItsOwnObject) {
  EXPECT_EQ(manager->source, manager->Object().FindBehaviour<SoundPlayer>());
  manager->Object().SetPosition({2, 3, 0});
  manager->Play("Click");
  ASSERT_EQ(game.sounds().Played().size(), 1u);
  const PlayedClip& c = game.sounds().Played()[0];
  EXPECT_EQ(c.name, "ui_click");
  EXPECT_EQ(c.position, (Vec3{2, 3, 0}));
  EXPECT_EQ(c.volume, 1);
}

TEST_F(AudioManagerTest, ASoundIsFoundByItsAssetNameAndTheFirstOfTwoWins) {
  // Two entries share the asset name Hit and a third has it as its title. A search by title would
  // play the bell, and one that took the last match would play drum_b.
  manager->sounds = {{"Hit", "Big drum", {"drum_a"}, 0.2f, 2},
                     {"Hit", "Small drum", {"drum_b"}, 1, 1},
                     {"Bell", "Hit", {"bell"}, 1, 1}};
  manager->Play("Hit");
  manager->Play("Small drum");  // a title, not an asset name
  manager->Play("Nothing");
  manager->Play("Bell");
  EXPECT_EQ(Names(game.sounds().Played()), (std::vector<std::string>{"drum_a", "bell"}));
  // The sound's own volume is carried, not applied.
  EXPECT_EQ(game.sounds().Played()[0].volume, 1);
}

TEST_F(AudioManagerTest, TwoQuickPlaysOverlapInsteadOfCuttingEachOther) {
  manager->Play("Click");
  manager->Play("Click");
  EXPECT_EQ(Names(game.sounds().Played()), (std::vector<std::string>{"ui_click", "ui_click"}));
}

TEST_F(AudioManagerTest, WithoutASourceNothingPlaysAndNothingBreaks) {
  manager->source = nullptr;
  manager->Play("Click");
  EXPECT_TRUE(game.sounds().Played().empty());
}

TEST_F(AudioManagerTest, TheScenesButtonsPlayTheClickSound) {
  SceneObject* button = game.scene().FindByName("SettingsMenuButton", false);
  ASSERT_NE(button, nullptr);
  const Vec2 c = button->FindBehaviour<LayoutRect>()->ScreenRect().Center();
  game.engine().input.QueuePress({c.x, c.y, 0});
  // Press and release go into separate frames, as a real click does.
  game.Frames(1);
  game.engine().input.QueueRelease({c.x, c.y, 0});
  game.Frames(1);
  EXPECT_EQ(Names(game.sounds().TakePlayed()), (std::vector<std::string>{"ui_click"}));
}

}  // namespace
}  // namespace eg
