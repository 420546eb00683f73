/*
 * Checks how a ScoreSettings behaviour reads Assets/spawns.txt when its scene starts, through the
 * bands it keeps in scoreKeys and the lines it leaves in the engine's log. A test writes a
 * settings text, or leaves the file out, then makes an Engine and hands it to Run. The file has to
 * be written before Run, and the reference that Run gives back is good only while that Engine
 * lives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "spawning/ScoreSettings.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh working directory, since the reader opens a path
// relative to it.
class ScoreSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = fs::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("eg-score-settings-" + std::string(info->name()));
    // A run that was cut short can leave this folder behind, and an old spawns.txt in it would
    // spoil the test that expects no file.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  void TearDown() override {
    // Goes back first, so that the process does not stand in the directory being deleted.
    fs::current_path(previous);
    fs::remove_all(dir);
  }

  static void WriteSettings(const std::string& text) {
    fs::create_directories("Assets");
    // Binary mode keeps each \r and \n as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before Run reads it.
    std::ofstream("Assets/spawns.txt", std::ios::binary) << text;
  }

  // Builds a scene holding one ScoreSettings and runs the frame that starts it.
  ScoreSettings& Run(Engine& engine) {
    // Set by the scene builder through its capture, so the builder has to run before the return
    // below dereferences this.
    ScoreSettings* settings = nullptr;
    engine.RegisterScene("Settings", [&](Scene& scene) {
      settings = &scene.CreateObject("ScoreSettings").AddBehaviour<ScoreSettings>();
    });
    engine.LoadSceneNow("Settings");
    engine.Frame(1.0 / 60);
    return *settings;
  }

  fs::path previous;
  fs::path dir;
};

// Two bands, the higher one first; the second band has no item block rows.
const char* const kSettings =
    "0.5\r\n1\r\n2\r\n0\r\n1\r\n{\r\n"
    "0.3\r\np_p\r\n1.5\r\n2\r\n1.5\r\n2\r\n"
    "0.9\r\nrkr;_p_\r\n1\r\n1.25\r\n1\r\n1.2\r\n"
    "}\r\n{\r\n"
    "1\r\n21\r\n10\r\n"
    "}\r\n"
    "0.2\n1\n1\n1\n1\n{\r"
    "1\rqq\r0.75\r1\r0.5\r0.75\r"
    "}\n{\n}\n";

TEST_F(ScoreSettingsTest, LogsSecondFormationOfFirstBandAndKeepsFileOrder) {
  WriteSettings(kSettings);
  Engine engine;
  ScoreSettings& settings = Run(engine);

  EXPECT_EQ(engine.log.Lines(), std::vector<std::string>{"rkr;_p_"});
  ASSERT_EQ(settings.scoreKeys.size(), 2u);
  const SpawnSettings::ScoreKeys& first = settings.scoreKeys[0];
  EXPECT_EQ(first.Percentage(), 0.5f);
  // The third and fourth of the five numbers before the brace, 2 and 0, land in these two fields.
  EXPECT_EQ(first.maxPiecesToSpawn, 2);
  EXPECT_EQ(first.minCollectableToSpawn, 0);
  ASSERT_EQ(first.piecesKeys.size(), 2u);
  // The second row is 0.9, rkr;_p_, 1, 1.25, 1, 1.2: its fourth value is maxSpeed and its last
  // maxGear.
  EXPECT_EQ(first.piecesKeys[1].maxSpeed, 1.25f);
  EXPECT_EQ(first.piecesKeys[1].maxGear, 1.2f);
  ASSERT_EQ(first.collectableKeys.size(), 1u);
  EXPECT_EQ(first.collectableKeys[0].type, CollectableType::Gold);
  EXPECT_EQ(first.collectableKeys[0].amount, 10);
  // Two rows have indexes 0 and 1, so 2 is the first index past the end.
  EXPECT_EQ(first.GetPieceKey(2), nullptr);

  const SpawnSettings::ScoreKeys& second = settings.scoreKeys[1];
  // This band mixes lone \r with \n, so its values show that either one ends a line.
  EXPECT_EQ(second.Percentage(), 0.2f);
  ASSERT_NE(second.GetPieceKey(0), nullptr);
  EXPECT_EQ(second.GetPieceKey(0)->Formation(), "qq");
  EXPECT_EQ(second.collectableKeys.size(), 0u);
}

TEST_F(ScoreSettingsTest, DecimalsFollowTheCurrentCulture) {
  WriteSettings(
      "0,5\n1\n1\n1\n1\n{\n"
      "0,25\np\n1,5\n2\n1\n1\n"
      "1\nkk\n1\n1\n1\n1\n"
      "}\n{\n}\n");
  EngineConfig config;
  config.culture = "de-DE";
  Engine engine(config);
  ScoreSettings& settings = Run(engine);
  EXPECT_EQ(engine.log.Lines(), std::vector<std::string>{"kk"});
  ASSERT_EQ(settings.scoreKeys.size(), 1u);
  EXPECT_EQ(settings.scoreKeys[0].percentage, 0.5f);
  EXPECT_EQ(settings.scoreKeys[0].piecesKeys[0].minSpeed, 1.5f);
}

TEST_F(ScoreSettingsTest, MissingFileLogsOneLineAndNothingElse) {
  Engine engine;
  ScoreSettings& settings = Run(engine);
  // A second frame shows that the error is not logged again.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.log.Lines(),
            std::vector<std::string>{"Assets/spawns.txt: cannot be read (no such file)"});
  EXPECT_TRUE(settings.scoreKeys.empty());
}

TEST_F(ScoreSettingsTest, BadNumberStopsReadingAndKeepsEarlierBands) {
  std::string text = kSettings;
  text.replace(text.find("0.2\n"), 3, "x.2");
  WriteSettings(text);
  Engine engine;
  ScoreSettings& settings = Run(engine);
  EXPECT_EQ(engine.log.Lines(),
            std::vector<std::string>{
                "Assets/spawns.txt: line 25: expected a decimal number, found \"x.2\""});
  EXPECT_EQ(settings.scoreKeys.size(), 1u);
}

TEST_F(ScoreSettingsTest, FileEndingInsideABandIsAnError) {
  WriteSettings("0.5\n1\n1\n1\n1\n{\n0.3\np\n1\n1\n1\n1\n");
  Engine engine;
  ScoreSettings& settings = Run(engine);
  EXPECT_EQ(
      engine.log.Lines(),
      std::vector<std::string>{"Assets/spawns.txt: line 13: expected a decimal number or \"}\", "
                               "found the end of the text"});
  EXPECT_TRUE(settings.scoreKeys.empty());
}

TEST_F(ScoreSettingsTest, FirstBandWithOnePieceRowEndsStartWithOneLine) {
  WriteSettings("0.5\n1\n1\n1\n1\n{\n0.3\np\n1\n1\n1\n1\n}\n{\n}\n");
  Engine engine;
  ScoreSettings& settings = Run(engine);
  EXPECT_EQ(engine.log.Lines(),
            std::vector<std::string>{"Assets/spawns.txt: the first band has no second piece row"});
  EXPECT_EQ(settings.scoreKeys.size(), 1u);
}

}  // namespace
}  // namespace eg
