#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flow/SavedGameFile.h"
#include "engine/DiskFileStore.h"
#include "support/FaultyFileStore.h"
#include "support/Files.h"
#include "support/TestGame.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The files on the disk once every write asked for is done, but the
// folder's lock, which stays.
std::vector<std::string> Names(Engine& engine, const fs::path& dir) {
  engine.files.Flush();
  return test::DataFileNames(dir);
}

// The id of a process that has ended.
pid_t DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

class SavedGameFileTest : public ::testing::Test {
 protected:
  Engine& engine() { return game.engine(); }
  SavedGameFile file() { return SavedGameFile(game.engine()); }
  void Put(const std::string& name, const Lines& lines) {
    ASSERT_TRUE(engine().files.WriteAllLines(name, lines));
  }
  TestGame game;
};

TEST_F(SavedGameFileTest, AWriteStoresTheCheckpointAndLeavesOnlyTheFile) {
  ASSERT_TRUE(file().Write({"old"}, 100));
  ASSERT_TRUE(file().Write({"new"}, 200));
  EXPECT_EQ(engine().prefs.GetInteger("LastScore", 0), 200) << "read at once";
  engine().files.EndFrame();
  EXPECT_EQ(engine().files.ReadAllLines("LastGame.txt"), Lines{"new"});
  EXPECT_EQ(Names(engine(), game.dataDir()), (std::vector<std::string>{"LastGame.txt", "preferences.txt"}));
}

// The moments between the three steps of a write, as a crash leaves them.
TEST_F(SavedGameFileTest, AStagedFileCountsOnlyOnceTheCheckpointNamesIt) {
  struct Case {
    const char* moment;
    int32_t stored;
    Lines read;
  };
  for (const Case& c : {Case{"staged, checkpoint not yet stored", 100, {"old"}},
                        Case{"checkpoint stored, not yet renamed", 200, {"new"}}}) {
    SCOPED_TRACE(c.moment);
    Put("LastGame.txt", {"old"});
    Put("LastGame.txt.next-200", {"new"});
    engine().prefs.SetInteger("LastScore", c.stored);
    file().ClearLeftovers();  // the next start
    EXPECT_EQ(file().Read(), c.read);
    EXPECT_EQ(file().Read(), c.read) << "and again at the next start";
    EXPECT_EQ(Names(engine(), game.dataDir()), (std::vector<std::string>{"LastGame.txt", "preferences.txt"}));
  }
}

TEST_F(SavedGameFileTest, TemporariesOfADeadWriterAreRemovedAndThoseOfALiveOneKept) {
  const std::string dead = "LastGame.txt.next-300.tmp-" + std::to_string(DeadPid()) + "-0";
  const std::string live = "LastGame.txt.tmp-" + std::to_string(::getppid()) + "-4";
  const std::string other = "preferences.txt.tmp-" + std::to_string(DeadPid()) + "-1";
  for (const std::string& name : {dead, live, other}) Put(name, {"half"});
  Put("LastGame.txt", {"kept"});
  engine().prefs.SetInteger("LastScore", 100);
  file().ClearLeftovers();  // the next start
  EXPECT_EQ(file().Read(), Lines{"kept"});
  const auto names = Names(engine(), game.dataDir());
  EXPECT_EQ(std::count(names.begin(), names.end(), dead), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), live), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), other), 1) << "not the saved game's";
}

// The start clears them, not the reading, which comes in a frame of play.
TEST(SavedGameFileStart, AStartClearsWhatAnEarlierLifeLeftAndAReadListsNothing) {
  TestGame::Options options;
  {
    TestGame::Options kept;
    kept.keepDataDir = true;
    TestGame earlier(kept);
    options.dataDir = earlier.dataDir();
    ASSERT_TRUE(earlier.engine().files.WriteAllLines("LastGame.txt", {"kept"}));
    ASSERT_TRUE(earlier.engine().files.WriteAllLines("LastGame.txt.next-300", {"stray"}));
    earlier.engine().prefs.SetInteger("LastScore", 100);
  }
  TestGame next(options);
  EXPECT_FALSE(next.engine().files.Exists("LastGame.txt.next-300"));
  // Not this checkpoint's: left for the start after.
  ASSERT_TRUE(next.engine().files.WriteAllLines("LastGame.txt.next-400", {"later"}));
  EXPECT_EQ(SavedGameFile(next.engine()).Read(), Lines{"kept"});
  EXPECT_TRUE(next.engine().files.Exists("LastGame.txt.next-400"));
  std::filesystem::remove_all(options.dataDir);
}

// Writes happen when the frame ends, so a write that fails then holds back
// what came after it (the checkpoint, the rename): the disk keeps the last
// checkpoint with its file, which the next start resumes.
TEST_F(SavedGameFileTest, AFileThatCannotBeWrittenLeavesTheLastCheckpointWithItsFile) {
  TestGame::Options options;
  options.dataDir = game.dataDir();
  ASSERT_TRUE(file().Write({"old"}, 100));
  engine().files.Flush();
  fs::create_directory(game.dataDir() / "LastGame.txt.next-200");  // the rename onto it fails
  file().Write({"new"}, 200);
  game.Frames(1);
  EXPECT_TRUE(engine().log.Contains("Progress cannot be saved: could not write \"" +
                                    (game.dataDir() / "LastGame.txt.next-200").string() +
                                    "\" (Is a directory); nothing can be written under that name, "
                                    "and the other files are still saved"));
  EXPECT_EQ(engine().prefs.GetInteger("LastScore", 0), 100) << "the checkpoint is taken back";
  TestGame next(options);
  EXPECT_EQ(next.engine().prefs.GetInteger("LastScore", 0), 100);
  EXPECT_EQ(SavedGameFile(next.engine()).Read(), Lines{"old"});
}

// The window's worker on a slow disk, a checkpoint every frame: what the
// disk holds is never more than one checkpoint behind the last one passed
// (the kill tests check that it is a checkpoint with its own file).
TEST(SavedGameFileWorker, OnASlowDiskTheDiskIsAtMostOneCheckpointBehind) {
  const fs::path dir = fs::temp_directory_path() / ("eg-slow-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  auto disk =
      std::make_shared<test::FaultyFileStore>(std::make_shared<DiskFileStore>(dir.string()));
  disk->slowMicroseconds = 3000;
  {
    EngineConfig config;
    config.dataDir = dir.string();
    config.fileStore = disk;
    config.writes = PersistentData::Writes::OnWorker;
    Engine engine(config);
    int mostBehind = 0;
    for (int32_t k = 1; k <= 20; ++k) {
      SavedGameFile(engine).Write({"board " + std::to_string(k)}, k * 100);
      engine.files.EndFrame();
      const std::string prefs = test::ReadText(dir / "preferences.txt");
      const size_t at = prefs.find("LastScore\t");
      const int32_t onDisk = at == std::string::npos ? 0 : std::stoi(prefs.substr(at + 10));
      mostBehind = std::max(mostBehind, k - onDisk / 100);
    }
    EXPECT_LE(mostBehind, 1);
    engine.files.Flush();
    EXPECT_EQ(test::ReadText(dir / "LastGame.txt"), "board 20\n");
  }
  fs::remove_all(dir);
}

TEST_F(SavedGameFileTest, UnreadableFilesAreKeptAsideUnderTheNextFreeNumber) {
  for (int n = 1; n <= 3; ++n) {
    Put("LastGame.txt", {"broken " + std::to_string(n)});
    file().SetAside("it is broken");
  }
  EXPECT_FALSE(engine().files.Exists("LastGame.txt"));
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(engine().files.ReadAllLines("LastGame.txt.unreadable-" + std::to_string(n)),
              Lines{"broken " + std::to_string(n)});
  EXPECT_TRUE(
      engine().log.Contains("Saved game \"LastGame.txt\" is unreadable (it is broken); "
                            "kept as \"LastGame.txt.unreadable-3\"; the run starts at 0"));
}

TEST_F(SavedGameFileTest, DeleteTakesTheFileAndAnyStagedOne) {
  Put("LastGame.txt", {"a"});
  Put("LastGame.txt.next-500", {"b"});
  file().Delete();
  EXPECT_TRUE(Names(engine(), game.dataDir()).empty());
}

}  // namespace
}  // namespace eg
