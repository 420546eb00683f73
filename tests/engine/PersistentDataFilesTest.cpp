/*
 * Checks how PersistentData renames, lists and replaces files, and which leftovers of dead writers
 * it clears. The fixture gives each test a scratch folder and a log; a test acts through the calls
 * of a PersistentData and then asks it, or the disk directly, what is left. A probe set on the
 * object reports the stages of a write, so a test can look at the disk halfway through one.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using eg::FileStage;
using eg::PersistentData;

class PersistentDataFilesTest : public ::testing::Test {
 protected:
  // Members are built in this order and root takes its value from scratch, so scratch has to come
  // first.
  eg::test::ScratchFolder scratch{"files"};
  const fs::path root = scratch.Path();
  eg::Log log;
};

TEST_F(PersistentDataFilesTest, RenameReplacesTheTargetAndFileNamesListsTheFolderSorted) {
  for (bool inMemory : {false, true}) {
    SCOPED_TRACE(inMemory ? "in memory" : "on disk");
    // An empty folder name selects files held in memory, so both kinds must pass the same checks.
    PersistentData files(inMemory ? std::string() : root.string(), &log);
    ASSERT_TRUE(files.WriteAllText("b.txt", "new"));
    ASSERT_TRUE(files.WriteAllText("a.txt", "old"));
    EXPECT_TRUE(files.Rename("b.txt", "a.txt"));
    EXPECT_EQ(files.ReadAllText("a.txt"), "new");
    EXPECT_FALSE(files.Exists("b.txt"));
    EXPECT_FALSE(files.Rename("missing.txt", "c.txt"));
    EXPECT_FALSE(files.Rename("a.txt", "../a.txt"));
    // Written last but listed first: the order is by name, and an empty file counts.
    ASSERT_TRUE(files.WriteAllText("0.txt", ""));
    EXPECT_EQ(files.FileNames(), (std::vector<std::string>{"0.txt", "a.txt"}));
  }
}

TEST_F(PersistentDataFilesTest, TheProbeSeesEveryMomentOfAWriteInOrderAndTheMoveBeforeARename) {
  PersistentData files(root.string(), &log);
  std::vector<std::pair<std::string, FileStage>> seen;
  std::string onDiskAtHalf;
  files.stageProbe = [&](std::string_view name, FileStage stage) {
    seen.push_back({std::string(name), stage});
    // The disk itself: a read of the game gives what it wrote at once.
    if (stage == FileStage::HalfWritten)
      onDiskAtHalf = fs::exists(root / "save.txt") ? "some" : "none";
  };
  ASSERT_TRUE(files.WriteAllText("save.txt", "0123456789"));
  ASSERT_TRUE(files.Rename("save.txt", "kept.txt"));
  // The write reports its four stages under the target's name, the rename a single one under the
  // new name.
  EXPECT_EQ(seen,
            (std::vector<std::pair<std::string, FileStage>>{{"save.txt", FileStage::Opened},
                                                            {"save.txt", FileStage::HalfWritten},
                                                            {"save.txt", FileStage::Synced},
                                                            {"save.txt", FileStage::Renamed},
                                                            {"kept.txt", FileStage::Moving}}));
  EXPECT_EQ(onDiskAtHalf, "none") << "half a write is never under the file's name";
}

// Forks a child that exits at once and reaps it, so its id belongs to no running process.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(PersistentDataFilesTest, OnlyTemporariesOfEndedWritersWithTheNamesPrefixAreRemoved) {
  PersistentData files(root.string(), &log);
  const std::string ended = std::to_string(EndedProcess());
  const std::string alive = std::to_string(::getppid());
  const std::vector<std::string> removed{"save.txt.tmp-" + ended + "-0",
                                         "save.txt.next-5.tmp-" + ended + "-12"};
  // In turn: a live writer, another prefix, an id that is no number, no counter after the id, and
  // the file itself.
  const std::vector<std::string> kept{"save.txt.tmp-" + alive + "-3",
                                      "other.txt.tmp-" + ended + "-0", "save.txt.tmp-x-0",
                                      "save.txt.tmp-" + ended, "save.txt"};
  // Made after the folder was opened, since opening it clears such leftovers too.
  for (const auto& name : removed) ASSERT_TRUE(files.WriteAllText(name, "x"));
  for (const auto& name : kept) ASSERT_TRUE(files.WriteAllText(name, "x"));
  files.RemoveAbandonedTemporaries("save.txt");
  for (const auto& name : removed) EXPECT_FALSE(files.Exists(name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(files.Exists(name)) << name;
}

}  // namespace
