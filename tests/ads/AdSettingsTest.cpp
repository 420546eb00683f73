/*
 * Checks how the settings of the house ads are read, validated and handed on. They come from two
 * sources, lines of ads.txt in the data folder and name-value pairs from the command line, and the
 * tests look for the outcome in the provider's settings, the log and the first recorded ad call.
 * The folder has to be filled before the TestGame is built, since the settings are checked
 * straight after construction. The app key is seen in the first init call, so the tests of the key
 * start a game as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/AdSettings.h"
#include "ads/HouseAdProvider.h"
#include "app/CommandLine.h"
#include "support/ScratchFolder.h"
#include "support/TestGame.h"

namespace eg {
namespace {

TEST(AdSettings, AnAppKeyIsNineHexadecimalDigitsOfEitherCase) {
  for (const char* key : {"0a1B2c3D4", "FFFFFFFFF", "000000000"})
    EXPECT_TRUE(AdSettings::IsAppKey(key)) << key;
  // Empty, eight digits, ten digits, then three of the right length with one wrong character: a G,
  // a leading space and the x of a 0x prefix. Nine characters alone are not enough.
  for (const char* key : {"", "0a1B2c3D", "0a1B2c3D45", "0a1B2c3DG", " 0a1B2c3D", "0x1B2c3D4"})
    EXPECT_FALSE(AdSettings::IsAppKey(key)) << key;
}

TEST(AdSettings, TheDataFoldersFileSetsThemABadLineIsLoggedAndTheCommandLineWins) {
  const test::ScratchFolder scratch("ad-settings");
  const std::filesystem::path& dir = scratch.Path();
  std::ofstream(dir / "ads.txt") << "# the house ads of this machine\n"
                                    "appkey  1a2b3c4d5 \n"
                                    "\n"
                                    "ad-fill sometimes\n"
                                    "ad-close-seconds 4\n"
                                    "ad-reward-seconds 9\n";
  {
    TestGame::Options options;
    options.dataDir = dir;
    options.houseAds = true;
    // Competes with the file's 9 for the same setting, so 2.5 is expected below, while the file's
    // 4 for ad-close-seconds has no rival and stands.
    options.adSettings = {{"ad-reward-seconds", "2.5"}};
    TestGame game(options);
    const auto& house = *dynamic_cast<HouseAdProvider*>(game.engine().ads.Provider());
    // The rejected "sometimes" leaves fill at Ready, and the good lines after it still count.
    EXPECT_EQ(house.settings.fill, AdSettings::Fill::Ready);
    EXPECT_EQ(house.settings.closeSeconds, 4);
    EXPECT_EQ(house.settings.rewardSeconds, 2.5);
    EXPECT_EQ(house.settings.loadSeconds, AdSettings{}.loadSeconds);
    EXPECT_TRUE(game.engine().log.Contains("ads.txt: line 4: ad-fill needs ready or failing"));
    game.StartGame();
    const std::vector<AdCall> calls = game.engine().ads.Calls();
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0], (AdCall{"init", {"1a2b3c4d5", "rewardedvideo"}}));
  }
}

// As an editor may save it: a byte-order mark before the first line, and
// a runaway line, which the log quotes cut short.
TEST(AdSettings, AByteOrderMarkIsNoPartOfTheFirstLineAndALongBadLineIsCutInTheLog) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("eg-ad-bom-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The runaway line has 4194204 letters z, which brings the whole file to 4194227 bytes, just
  // under 4 MiB.
  std::ofstream(dir / "ads.txt") << "\xEF\xBB\xBF"
                                    "appkey 1a2b3c4d5\n"
                                 << std::string((4 << 20) - 100, 'z') << " 1\n";
  {
    TestGame::Options options;
    options.dataDir = dir;
    options.houseAds = true;
    TestGame game(options);
    game.StartGame();
    const std::vector<AdCall> calls = game.engine().ads.Calls();
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0], (AdCall{"init", {"1a2b3c4d5", "rewardedvideo"}}));
    std::vector<std::string> about;
    for (const std::string& line : game.engine().log.Lines())
      if (line.starts_with("ads.txt")) about.push_back(line);
    ASSERT_EQ(about.size(), 1u);
    EXPECT_TRUE(about[0].starts_with("ads.txt: line 2: unknown setting \"zzz"))
        << about[0].substr(0, 80);
    EXPECT_LT(about[0].size(), 120u);
  }
  std::filesystem::remove_all(dir);
}

TEST(AdSettings, AFileThatCannotBeReadIsLoggedAndTheDefaultsServe) {
  const test::ScratchFolder scratch("ad-folder");
  const std::filesystem::path& dir = scratch.Path();
  // A folder under the file's name exists but cannot be read as text, which is a different case
  // from a missing ads.txt.
  std::filesystem::create_directories(dir / "ads.txt");
  {
    TestGame::Options options;
    options.dataDir = dir;
    options.houseAds = true;
    TestGame game(options);
    const auto& house = *dynamic_cast<HouseAdProvider*>(game.engine().ads.Provider());
    EXPECT_EQ(house.settings.closeSeconds, AdSettings{}.closeSeconds);
    bool logged = false;
    for (const std::string& line : game.engine().log.Lines())
      logged = logged || (line.find("ads.txt") != std::string::npos &&
                          line.find("cannot be read") != std::string::npos);
    EXPECT_TRUE(logged);
  }
}

TEST(AdSettings, WithNoKeyConfiguredTheNetworkStartsWithAnEmptyOne) {
  TestGame game;
  game.StartGame();
  EXPECT_EQ(game.engine().ads.Calls().at(0), (AdCall{"init", {"", "rewardedvideo"}}));
}

TEST(AdSettings, OnTheCommandLineABadValueIsNamedAndGoodOnesAreKeptInOrder) {
  // Values just outside the range (-1, 601, 1001) stand beside ones of the wrong kind: nan is no
  // number of seconds, 2.5 no whole count of runs.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } bad[] = {
      {{"--appkey", "12345678"}, "--appkey needs 9 hexadecimal digits"},
      {{"--appkey", "12345678z"}, "--appkey needs 9 hexadecimal digits"},
      {{"--ad-fill", "maybe"}, "--ad-fill needs ready or failing"},
      {{"--ad-load-seconds", "-1"}, "--ad-load-seconds needs seconds from 0 to 600"},
      {{"--ad-close-seconds", "nan"}, "--ad-close-seconds needs seconds from 0 to 600"},
      {{"--ad-reward-seconds", "601"}, "--ad-reward-seconds needs seconds from 0 to 600"},
      {{"--ad-grace-runs", "-1"}, "--ad-grace-runs needs a count of runs from 0 to 1000"},
      {{"--ad-grace-runs", "2.5"}, "--ad-grace-runs needs a count of runs from 0 to 1000"},
      {{"--ad-grace-runs", "1001"}, "--ad-grace-runs needs a count of runs from 0 to 1000"},
  };
  for (const auto& c : bad) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.args, error).has_value()) << c.error;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  // Both ad-fill pairs must survive in the order typed, with the dashes gone: Parse does not merge
  // a repeated option.
  const auto line = CommandLine::Parse(
      {"--ad-fill", "failing", "--appkey", "ABCDEF012", "--ad-fill", "ready"}, error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->adSettings,
            (std::vector<std::pair<std::string, std::string>>{
                {"ad-fill", "failing"}, {"appkey", "ABCDEF012"}, {"ad-fill", "ready"}}));
}

}  // namespace
}  // namespace eg
