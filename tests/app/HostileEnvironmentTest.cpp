// The game where its data folder cannot be written: a file in its place, a
// folder that cannot be made, a read-only one, one held by another game, a
// disk that fills up. Play goes on, no old file is touched, and the player
// is told once, on the console and on screen, that progress cannot be saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "menus/SaveNotice.h"
#include "engine/DiskFileStore.h"
#include "engine/PersistentData.h"
#include "engine/PreferenceStore.h"
#include "engine/UIGraphic.h"
#include "support/ChildProcess.h"
#include "support/Files.h"
#include "support/ScratchFolder.h"
#include "support/FaultyFileStore.h"
#include "support/Dumps.h"
#include "support/TestGame.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::ChildProcess;
using test::json;

constexpr const char* kCannotSave = "Progress cannot be saved: ";
// The file a player already has: DarkPoints is 77. The tests compare the file with this text byte
// for byte afterwards, so any rewrite shows, even one that keeps the value.
const std::string kOldPrefs = std::string(PreferenceStore::kHeader) + "\ni\tDarkPoints\t77\n";

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // The search resumes one character after each hit, so overlapping matches would count as well.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The notice's text in a dump, or "" when it is not shown.
std::string NoticeIn(const json& dump) {
  for (const json& element : dump.at("ui"))
    if (element.at("name").get<std::string>() == SaveNotice::kTextName &&
        element.at("visible").get<bool>())
      return element.at("text").get<std::string>();
  return "";
}

class HostileEnvironment : public ::testing::Test {
 public:
  struct Run {
    int exitCode;
    std::string err;
    std::vector<json> dumps;
  };

 protected:
  HostileEnvironment() { fs::permissions(root_, fs::perms::all); }  // others can reach inside

  // The game headless on dataDir with this script.
  Run Play(const fs::path& dataDir, const std::string& script, ChildProcess::Options options = {}) {
    const fs::path scriptFile = root_ / "script.txt";
    std::ofstream(scriptFile) << script;
    fs::permissions(scriptFile, fs::perms::all);
    options.out = root_ / "out.txt";
    options.err = root_ / "err.txt";
    Run run{test::RunToEnd({EG_BINARY, "--headless", "--data-dir", dataDir.string(), "--script",
                            scriptFile.string()},
                           options),
            ReadText(options.err), {}};
    std::istringstream lines(ReadText(options.out));
    for (std::string line; std::getline(lines, line);)
      if (auto dump = test::ReadJson(line)) run.dumps.push_back(std::move(*dump));
    return run;
  }

  test::ScratchFolder scratch_{"hostile"};
  const fs::path root_ = scratch_.Path();
};

// The preference change gives the game something to save, so the unwritable folder matters. The
// frames that follow leave time for the notice to reach the screen before the dump.
constexpr const char* kChangeAndPlay =
    "pref-int DarkPoints 5\n"
    "load Game\n"
    "frames 30\n"
    "dump\n";

void ExpectToldOnceAndPlayedOn(const HostileEnvironment::Run& run, const std::string& why) {
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Count(run.err, kCannotSave), 1u) << run.err;
  EXPECT_NE(run.err.find(why), std::string::npos) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u);
  const json& dump = run.dumps[0];
  EXPECT_EQ(dump.at("scene").get<std::string>(), "Game");
  EXPECT_EQ(dump.at("prefs").at("DarkPoints").get<int>(), 5);  // kept for the run
  EXPECT_NE(NoticeIn(dump).find(why), std::string::npos) << NoticeIn(dump);
}

TEST_F(HostileEnvironment, ADataFolderThatIsAFileOrCannotBeMadeIsToldOnceAndPlayGoesOn) {
  // This file stands in the way twice: as the data folder itself, and as the parent of one, under
  // which no folder can be made. The /proc path is refused by the kernel, even for root.
  std::ofstream(root_ / "a-file") << "not a folder";
  const struct {
    fs::path dataDir;
    const char* why;
  } cases[] = {
      {root_ / "a-file", "is a file, not a folder"},
      {root_ / "a-file" / "data", "cannot be created"},
      {"/proc/endless-gambit-data", "cannot be created"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataDir.string());
    ExpectToldOnceAndPlayedOn(Play(c.dataDir, kChangeAndPlay), c.why);
    EXPECT_EQ(ReadText(root_ / "a-file"), "not a folder");
  }
}

// Root writes into any folder, so as root the game runs as nobody here.
TEST_F(HostileEnvironment, AReadOnlyDataFolderKeepsItsFilesAndIsToldOnce) {
  if (::geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to drop root";
  const fs::path data = root_ / "read-only";
  fs::create_directory(data);
  // The file must be written before the folder loses its write permission. The execute bits set
  // below stay on, because without them the game could not reach the file inside and would meet a
  // different failure.
  std::ofstream(data / PreferenceStore::kFileName) << kOldPrefs;
  fs::permissions(data / PreferenceStore::kFileName, fs::perms::owner_read | fs::perms::group_read |
                                                         fs::perms::others_read);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  ChildProcess::Options nobody;
  nobody.asNobody = true;
  const Run run = Play(data, kChangeAndPlay, nobody);
  ExpectToldOnceAndPlayedOn(run, "is read-only");
  EXPECT_EQ(ReadText(data / PreferenceStore::kFileName), kOldPrefs);
}

TEST_F(HostileEnvironment, ASecondGameOnTheSameFolderSaysSoAndNeverWrites) {
  const fs::path data = root_ / "shared";
  fs::create_directory(data);
  std::ofstream(data / PreferenceStore::kFileName) << kOldPrefs;
  // Must stay alive until Play returns, since the second game has to find the folder held.
  PersistentData firstGame(data.string());  // holds the folder's lock
  ExpectToldOnceAndPlayedOn(Play(data, kChangeAndPlay), "is in use by another game");
  EXPECT_EQ(ReadText(data / PreferenceStore::kFileName), kOldPrefs);
}

// Without --data-dir a script plays in a folder of its own, gone at exit:
// "prefs-clear" must never reach a player's progress.
TEST_F(HostileEnvironment, AHeadlessRunWithoutADataFolderNeverTouchesThePlayersOne) {
  const fs::path home = root_ / "home", tmp = root_ / "tmp";
  const fs::path players = home / ".local" / "share" / "endless-gambit";
  fs::create_directories(players);
  // TMPDIR points the run at this empty folder, so anything left in it afterwards came from the
  // run. The script and the error output therefore live beside it, not in it.
  fs::create_directories(tmp);
  std::ofstream(players / PreferenceStore::kFileName) << kOldPrefs;
  const fs::path scriptFile = root_ / "clear.txt";
  std::ofstream(scriptFile) << "prefs-clear\npref-int DarkPoints 1\nload Game\nframes 5\n";
  ChildProcess::Options options;
  options.environment = {"HOME=" + home.string(), "XDG_DATA_HOME=", "TMPDIR=" + tmp.string()};
  options.err = root_ / "err.txt";
  EXPECT_EQ(test::RunToEnd({EG_BINARY, "--headless", "--script", scriptFile.string()}, options), 0)
      << ReadText(root_ / "err.txt");
  EXPECT_EQ(ReadText(players / PreferenceStore::kFileName), kOldPrefs);
  EXPECT_TRUE(fs::is_empty(tmp)) << "the run's folder stays behind";
}

// A full disk, simulated: every write fails as one would.
TEST(HostileEnvironmentFullDisk, TheOldFileStaysOneLineSaysSoAndPlayGoesOn) {
  const test::ScratchFolder scratch("full");
  const fs::path& dir = scratch.Path();
  std::ofstream(dir / PreferenceStore::kFileName) << kOldPrefs;
  auto disk = std::make_shared<test::FaultyFileStore>(std::make_shared<DiskFileStore>(dir.string()));
  {
    TestGame::Options options;
    options.fileStore = disk;
    TestGame game(options);
    game.StartGame();
    EXPECT_EQ(game.manager().DarkPoints(), 77);
    disk->failWrites = true;
    const size_t mark = game.engine().log.Count();
    for (int i = 1; i <= 20; ++i) {
      game.manager().SetDarkPoints(77 + i);
      game.Frames(1);
    }
    const auto lines = game.engine().log.Since(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(kCannotSave), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(test::FaultyFileStore::kFullDisk), std::string::npos) << lines[0];
    EXPECT_GT(disk->failedReplaces, 0);
    EXPECT_EQ(ReadText(dir / PreferenceStore::kFileName), kOldPrefs);
    EXPECT_EQ(game.engine().prefs.GetInteger("DarkPoints"), 97);

    // On screen once, for a while; play goes on under it.
    SceneObject* notice = game.scene().FindByName(SaveNotice::kTextName, false);
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->FindBehaviour<UIText>()->text.find(test::FaultyFileStore::kFullDisk),
              std::string::npos);
    game.Seconds(SaveNotice::kShownSeconds + 1);
    EXPECT_EQ(game.scene().FindByName(SaveNotice::kTextName, false), nullptr);
    game.manager().SetDarkPoints(500);
    game.Frames(5);
    EXPECT_EQ(game.scene().FindByName(SaveNotice::kTextName, false), nullptr);
    EXPECT_EQ(game.manager().DarkPoints(), 500);
  }
}

}  // namespace
}  // namespace eg
