/*
 * Pins down what PersistentData promises about files: how names and lines are treated, what a
 * failed or refused write leaves behind, and in which order changes reach the store. The fixture
 * tests compare what the object answers with what the helpers find on the disk itself, because the
 * two may differ while changes wait or cannot be saved. Tests of the write modes drive the queue
 * with EndFrame and Flush, often over a FaultyFileStore that wraps a real store, records what
 * reaches it and fails or slows down on demand. That wrapper must be set up before the call whose
 * effect is measured.
 */
#include "engine/PersistentData.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/DiskFileStore.h"
#include "engine/Log.h"
#include "engine/MemoryFileStore.h"
#include "support/FaultyFileStore.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using eg::PersistentData;

// A fresh folder per test, removed afterwards even if a test made it read-only.
class PersistentDataTest : public ::testing::Test {
 protected:

  // Every name in the folder but the lock, which stays for good.
  static std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    // Folders are listed along with files, and a folder that does not exist makes the iterator
    // throw, which fails the test.
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    // Erasing a name that is not in the set does nothing, so this also serves folders no
    // PersistentData has opened.
    names.erase(eg::DiskFileStore::kLockFileName);
    return names;
  }
  // Reads the disk without going through PersistentData, so changes still waiting are not seen.
  // Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string,
  // the same as an empty file, so compare against text that is not empty.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Must stay above root, which is initialised from it.
  eg::test::ScratchFolder scratch{"data"};
  const fs::path root = scratch.Path();
  eg::Log log;
};

// A line end closes the line before it and does not open another, so "a\r\n\r\n" is "a" and one
// empty line. "\r\n" is taken as a pair where it occurs: "\r\r\n" is a lone "\r" and then a pair,
// which makes two empty lines.
TEST(PersistentDataLines, SplitLinesTakesEveryLineEndAndNoFinalEmptyLine) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\n", {""}},
      {"\n\r", {"", ""}},  // "\n\r" is two line ends, not one
      {"\r\r\n", {"", ""}},
  };
  for (const Case& c : cases) {
    // Printed escaped, so that a failing case shows its "\r" and "\n" instead of breaking the
    // output.
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(PersistentData::SplitLines(c.text), c.lines);
  }
}

// Both slash and backslash are refused wherever they stand. Dots alone are no reason to refuse:
// only the exact names "." and ".." are, while "a..b" and "..x" stay inside the folder and pass.
TEST(PersistentDataLines, IsPlainFileNameRefusesAnythingThatLeavesTheFolder) {
  for (const std::string name : {"../x", "a/b", "", "..", ".", "a\\b", "x/", "/x", "..\\x"})
    EXPECT_FALSE(PersistentData::IsPlainFileName(name)) << '"' << name << '"';
  // The length is given because a string built from the literal alone would end at the zero byte
  // and be the plain name "a".
  EXPECT_FALSE(PersistentData::IsPlainFileName(std::string("a\0b", 3)));
  for (const std::string name : {"save.txt", ".hidden", "a..b", "..x", "preferences.txt"})
    EXPECT_TRUE(PersistentData::IsPlainFileName(name)) << '"' << name << '"';
}

TEST_F(PersistentDataTest, WriteThenReadGivesTheSameBytesAndLeavesNoTemporaryFile) {
  PersistentData files(root.string(), &log);
  // The count of 20 carries the text past its zero byte: 6 bytes up to the first "\n", 6 for
  // "binary", the zero, "byte " with its space, "\xff" and the last "\n". Without it the string
  // would stop after "binary".
  const std::string text("line\r\nbinary\0byte \xff\n", 20);
  ASSERT_TRUE(files.WriteAllText("save.dat", text));
  EXPECT_EQ(files.ReadAllText("save.dat"), text);
  EXPECT_TRUE(files.Exists("save.dat"));
  EXPECT_EQ(Names(root), std::set<std::string>{"save.dat"});
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PersistentDataTest, AWriteReplacesTheWholeFile) {
  PersistentData files(root.string(), &log);
  ASSERT_TRUE(files.WriteAllText("save.dat", std::string(10000, 'x')));
  // Five bytes over ten thousand: if the old file were overwritten in place without being cut, its
  // tail of x would still follow "short".
  ASSERT_TRUE(files.WriteAllText("save.dat", "short"));
  EXPECT_EQ(Read(root / "save.dat"), "short");
  EXPECT_EQ(Names(root), std::set<std::string>{"save.dat"});
}

TEST_F(PersistentDataTest, LinesAreWrittenWithTheLineEndAndReadBack) {
  PersistentData files(root.string(), &log);
  ASSERT_TRUE(files.WriteAllLines("list.txt", {"a", "", "b"}, "\r\n"));
  // The line end follows every line, the last one too, so three lines give three line ends and the
  // empty one is a bare "\r\n".
  EXPECT_EQ(Read(root / "list.txt"), "a\r\n\r\nb\r\n");
  EXPECT_EQ(files.ReadAllLines("list.txt"), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(PersistentDataTest, AWriteCreatesAFolderThatDoesNotExistYet) {
  // Two levels are missing, so making only the last folder would not be enough.
  const fs::path dir = root / "not" / "yet";
  PersistentData files(dir.string(), &log);
  ASSERT_TRUE(files.WriteAllText("save.dat", "hello"));
  EXPECT_EQ(Read(dir / "save.dat"), "hello");
}

TEST_F(PersistentDataTest, MissingFilesAndFoldersReadAsNothing) {
  PersistentData files(root.string(), &log);
  // A folder under the asked name counts as no file: it reads as nullopt and does not exist.
  // Nullopt also keeps a missing file apart from an empty one, which would read as an empty
  // string.
  fs::create_directory(root / "folder");
  EXPECT_EQ(files.ReadAllText("missing"), std::nullopt);
  EXPECT_EQ(files.ReadAllText("folder"), std::nullopt);
  EXPECT_EQ(files.ReadAllLines("missing"), std::nullopt);
  EXPECT_FALSE(files.Exists("folder"));
  EXPECT_FALSE(files.Delete("missing"));
}

TEST_F(PersistentDataTest, DeleteRemovesTheFile) {
  PersistentData files(root.string(), &log);
  ASSERT_TRUE(files.WriteAllText("save.dat", "x"));
  EXPECT_TRUE(files.Delete("save.dat"));
  EXPECT_FALSE(files.Exists("save.dat"));
  EXPECT_FALSE(fs::exists(root / "save.dat"));
}

TEST_F(PersistentDataTest, NamesOutsideTheFolderAreRefused) {
  // The stream is a temporary that closes at the end of the statement, so the bytes are on the
  // disk before the next line runs. The other tests prepare their files the same way.
  std::ofstream(root / "outside.txt") << "keep";
  PersistentData files((root / "data").string(), &log);
  EXPECT_FALSE(files.WriteAllText("../outside.txt", "overwritten"));
  // Counted before the reads below, so this one line comes from the refused write.
  EXPECT_EQ(log.Count(), 1u);
  EXPECT_EQ(Read(root / "outside.txt"), "keep");
  EXPECT_EQ(files.ReadAllText("../outside.txt"), std::nullopt);
  EXPECT_FALSE(files.Exists("../outside.txt"));
  EXPECT_FALSE(files.Delete("../outside.txt"));
  EXPECT_TRUE(fs::exists(root / "outside.txt"));
}

TEST_F(PersistentDataTest, WriteAtomicallyFailsCleanlyWithoutAParentFolder) {
  std::ofstream(root / "file") << "a plain file";
  // Two ways for the parent to be unusable: it does not exist, or it is a plain file. Neither may
  // throw, create the parent or leave a temporary file behind.
  for (const fs::path& path : {root / "missing" / "x.txt", root / "file" / "x.txt"}) {
    SCOPED_TRACE(path.string());
    // A Problem that holds a value means failure and an empty one success, the reverse of the bool
    // that WriteAllText returns.
    eg::FileStore::Problem why;
    EXPECT_NO_THROW(why = eg::DiskFileStore::WriteAtomically(path.string(), "data"));
    EXPECT_TRUE(why.has_value());
  }
  EXPECT_EQ(Names(root), std::set<std::string>{"file"});
  EXPECT_EQ(Read(root / "file"), "a plain file");
}

TEST_F(PersistentDataTest, AFolderThatCannotBeMadeSaysOnceThatNothingCanBeSaved) {
  std::ofstream(root / "file") << "a plain file";
  // The parent is a plain file, so no folder can be made below it. Opening still gives a usable
  // object, which logs its one line here; the failed write and the flush below add none.
  PersistentData files((root / "file" / "data").string(), &log);
  EXPECT_FALSE(files.CanSave());
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_NE(log.Lines()[0].find("Progress cannot be saved"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find((root / "file" / "data").string()), std::string::npos);
  EXPECT_FALSE(files.WriteAllText("save.dat", "x"));
  // The game reads back what it wrote, for this run.
  EXPECT_EQ(files.ReadAllText("save.dat"), "x");
  files.Flush();
  EXPECT_EQ(log.Count(), 1u);
  EXPECT_EQ(Read(root / "file"), "a plain file");
  // The reason is handed out once: taking it clears it, so the second call gets nothing.
  EXPECT_EQ(files.TakeNotice(), "the data folder cannot be created (Not a directory)");
  EXPECT_EQ(files.TakeNotice(), std::nullopt);
}

TEST_F(PersistentDataTest, AWriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
  const fs::path dir = root / "locked";
  fs::create_directory(dir);
  std::ofstream(dir / "save.dat") << "old";
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  // Permissions do not bind every user, root for example. If a file can be created here anyway,
  // the folder is not really read-only and the checks below would mean nothing.
  if (std::ofstream(dir / "probe")) GTEST_SKIP() << "this user writes into read-only folders";
  eg::FileStore::Problem why;
  // The static write goes straight to the path, so it is tried before any PersistentData opens the
  // folder and finds out for itself that it cannot save.
  EXPECT_NO_THROW(why = eg::DiskFileStore::WriteAtomically((dir / "save.dat").string(), "new"));
  EXPECT_TRUE(why.has_value());
  PersistentData files(dir.string(), &log);
  EXPECT_FALSE(files.CanSave());
  EXPECT_NE(files.SaveProblem().find("read-only"), std::string::npos) << files.SaveProblem();
  EXPECT_EQ(files.ReadAllText("save.dat"), "old");
  EXPECT_EQ(Read(dir / "save.dat"), "old");
  EXPECT_EQ(Names(dir), std::set<std::string>{"save.dat"});
}

// Four threads replace one file 50 times each. If two shared a temporary file, one could rename or
// overwrite the other's half-written bytes, which would show up as a failed write or as mixed
// contents.
TEST_F(PersistentDataTest, WritesAtTheSameTimeEachUseTheirOwnTemporaryFile) {
  const std::string path = (root / "shared.txt").string();
  constexpr int kThreads = 4;
  constexpr int kWrites = 50;
  std::vector<std::string> contents;
  // Each thread has its own letter and its own length, from 4096 to 4099 bytes, so a mix of two
  // writes matches none of them.
  for (int t = 0; t < kThreads; ++t) contents.push_back(std::string(4096 + t, char('a' + t)));
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The index is captured by value because t moves on while the thread runs. Each thread touches
    // only its own element of failures, so no lock is needed.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kWrites; ++i)
        if (eg::DiskFileStore::WriteAtomically(path, contents[size_t(t)])) ++failures[size_t(t)];
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
  const std::string result = Read(path);
  // Which thread wins is open; the file only has to be one of the four texts, whole.
  EXPECT_NE(std::find(contents.begin(), contents.end(), result), contents.end())
      << "a torn file of " << result.size() << " bytes";
  EXPECT_EQ(Names(root), std::set<std::string>{"shared.txt"});
}

TEST_F(PersistentDataTest, OnlyRegularFilesWithinTheLimitAreRead) {
  PersistentData files(root.string(), &log);
  fs::create_directory(root / "folder");
  // One byte over the limit is refused and exactly the limit is read, so the bound is inclusive.
  std::ofstream(root / "huge", std::ios::binary) << std::string(PersistentData::kReadLimit + 1, 'x');
  std::ofstream(root / "just", std::ios::binary) << std::string(PersistentData::kReadLimit, 'x');
  EXPECT_EQ(files.Read("folder").problem, "a folder, not a file");
  EXPECT_NE(files.Read("huge").problem.find("larger than"), std::string::npos);
  EXPECT_EQ(files.ReadAllText("huge"), std::nullopt);
  EXPECT_EQ(files.ReadAllText("just")->size(), PersistentData::kReadLimit);
  EXPECT_TRUE(files.Read("missing").missing);
  // This device never runs out of bytes and is no regular file. The answer must name its kind, not
  // a size over the limit.
  EXPECT_EQ(eg::FileRead::Of("/dev/zero", 1024).problem, "not a regular file");
  EXPECT_EQ(eg::FileRead::Of((root / "folder").string(), 1024).Describe("F"),
            "F: cannot be read (a folder, not a file)");
}

// The id of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  // Leaves without running the exit handlers and stream flushes the child inherited from the test
  // program.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // The wait has reaped the child, so the id is not even held by a zombie, which would still count
  // as an existing process.
  return child;
}

TEST_F(PersistentDataTest, TemporaryFilesOfKilledWritesAreRemovedAtOpen) {
  // The leftovers have to be on the disk before the folder is opened below, because opening is
  // what clears them. Each name ends in ".tmp-", the writer's id, "-" and a counter; what stands
  // before that can be any file's name.
  const std::string ended = std::to_string(EndedProcess());
  for (const std::string& name : {"preferences.txt.tmp-" + ended + "-0",
                                  "LastGame.txt.next-200.tmp-" + ended + "-17",
                                  "write-probe.tmp-" + ended + "-5"})
    std::ofstream(root / name) << "half a file";
  // A write under way (this process's, a live one's) and look-alikes stay.
  const std::string live = "LastGame.txt.tmp-" + std::to_string(::getppid()) + "-1";
  const std::string ours = "preferences.txt.tmp-" + std::to_string(::getpid()) + "-9";
  // The look-alikes each miss a part: "notes.tmp-draft" has no id and counter, ".tmp-1-2" has no
  // name in front, "x.tmp-1-" has no counter, and the id in "x.tmp-a-1" is not a number.
  const std::set<std::string> kept = {"preferences.txt", "notes.tmp-draft", ".tmp-1-2", "x.tmp-1-",
                                      "x.tmp-a-1", live, ours};
  for (const std::string& name : kept) std::ofstream(root / name) << "kept";
  PersistentData files(root.string(), &log);
  EXPECT_EQ(Names(root), kept);
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PersistentDataTest, ASecondGameOnTheSameFolderReadsButNeverWrites) {
  // Held by pointer so that the test can close it halfway and free the folder for the third one.
  auto first = std::make_unique<PersistentData>(root.string(), &log);
  ASSERT_TRUE(first->WriteAllText("save.dat", "first"));
  eg::Log secondLog;
  {
    PersistentData second(root.string(), &secondLog);
    EXPECT_FALSE(second.CanSave());
    ASSERT_EQ(secondLog.Count(), 1u);
    EXPECT_NE(secondLog.Lines()[0].find("in use by another game"), std::string::npos)
        << secondLog.Lines()[0];
    EXPECT_EQ(second.ReadAllText("save.dat"), "first");
    // False says that nothing was saved, yet the text is kept for this run, so the next read gives
    // "second". The removal works the same way: the file is gone for this object and stays on the
    // disk.
    EXPECT_FALSE(second.WriteAllText("save.dat", "second"));
    EXPECT_EQ(second.ReadAllText("save.dat"), "second");
    EXPECT_TRUE(second.Delete("save.dat"));
    EXPECT_FALSE(second.Exists("save.dat"));
    second.Flush();
    EXPECT_TRUE(fs::exists(root / "save.dat"));
    std::string why;
    // Setting a file aside would change the folder, so it is refused here as well.
    EXPECT_EQ(second.SetAside("save.dat", why), std::nullopt);
  }
  EXPECT_EQ(Read(root / "save.dat"), "first");
  // Closing the first game lets go of the folder; only one opened after that may write.
  first.reset();
  PersistentData third(root.string(), &log);
  EXPECT_TRUE(third.CanSave());
  EXPECT_TRUE(third.WriteAllText("save.dat", "third"));
  EXPECT_EQ(Read(root / "save.dat"), "third");
}

TEST_F(PersistentDataTest, SetAsideRenamesOrCopiesToTheFirstFreeName) {
  PersistentData files(root.string(), &log);
  std::ofstream(root / "p.txt") << "bad one";
  fs::create_directory(root / "p.txt.unreadable-1");  // taken, though not by a file
  std::string why;
  // Number 1 is taken by the folder, so 2 is the first free name. Without a copy the file itself
  // is renamed and its old name is free again.
  EXPECT_EQ(files.SetAside("p.txt", why), "p.txt.unreadable-2");
  EXPECT_FALSE(fs::exists(root / "p.txt"));
  std::ofstream(root / "p.txt") << "bad two";
  const std::string copy = "bad two";
  // Given the text, it writes that under the next free name, now 3, and leaves the original in
  // place.
  EXPECT_EQ(files.SetAside("p.txt", why, &copy), "p.txt.unreadable-3");
  EXPECT_EQ(Read(root / "p.txt.unreadable-2"), "bad one");
  EXPECT_EQ(Read(root / "p.txt.unreadable-3"), "bad two");
  EXPECT_EQ(Read(root / "p.txt"), "bad two");
}

// Written at the end of the frame: a thousand changes are one write, and
// until then the file on disk is the old one while reads give the new.
TEST_F(PersistentDataTest, ChangesOfAFrameAreWrittenOnceWhenItEnds) {
  std::ofstream(root / "save.dat") << "old";
  // Wraps the real disk store, so the replaces can be counted while the bytes still land in the
  // folder.
  auto store = std::make_shared<eg::test::FaultyFileStore>(std::make_shared<eg::DiskFileStore>(root.string()));
  PersistentData files(root.string(), &log, PersistentData::Writes::AtFrameEnd, store);
  for (int i = 0; i < 1000; ++i) files.WriteAllText("save.dat", "value " + std::to_string(i));
  // The last of the values 0 to 999 is read back although the store has not been asked for a
  // single replace.
  EXPECT_EQ(files.ReadAllText("save.dat"), "value 999");
  EXPECT_EQ(Read(root / "save.dat"), "old");
  EXPECT_EQ(store->replaces, 0);
  files.EndFrame();
  EXPECT_EQ(store->replaces, 1);
  EXPECT_EQ(Read(root / "save.dat"), "value 999");
  files.EndFrame();  // nothing changed: nothing written
  EXPECT_EQ(store->replaces, 1);
}

// A checkpoint is written as a staged file, then the preference that names
// it, then a rename: after a crash the disk must be in a state the calls
// passed through, so a file written before another reaches the disk before
// it. Only a change of the same file just before is merged away.
TEST_F(PersistentDataTest, WritesReachTheDiskInTheOrderTheyWereAskedFor) {
  for (const auto writes : {PersistentData::Writes::AtFrameEnd, PersistentData::Writes::OnWorker}) {
    SCOPED_TRACE(int(writes));
    auto store = std::make_shared<eg::test::FaultyFileStore>(std::make_shared<eg::MemoryFileStore>());
    // With a store passed in, the empty folder name only means there is no folder on the disk; the
    // files live in that store.
    PersistentData files({}, &log, writes, store);
    files.WriteAllText("prefs", "1");
    files.WriteAllText("prefs", "2");  // merged into the one before
    files.WriteAllText("next", "board");
    files.WriteAllText("prefs", "3");  // not merged across "next"
    EXPECT_TRUE(files.Rename("next", "saved"));
    // Not merged into "3", because the rename stands between the two.
    files.WriteAllText("prefs", "4");
    EXPECT_EQ(files.ReadAllText("saved"), "board");
    EXPECT_FALSE(files.Exists("next"));
    EXPECT_EQ(files.FileNames(), (std::vector<std::string>{"prefs", "saved"}));
    files.EndFrame();
    // In worker mode EndFrame may return before the work is done, so the record is looked at only
    // after Flush has waited for it.
    files.Flush();
    // Six calls give five steps: "put prefs 1" is missing because the write right after it
    // replaced it while it was still waiting.
    EXPECT_EQ(store->Done(), (std::vector<std::string>{"put prefs 2", "put next board", "put prefs 3",
                                                       "rename next saved", "put prefs 4"}));
  }
}

// A write that fails holds back what was asked after it, so the disk never
// has the preference that names a checkpoint whose file did not make it.
TEST_F(PersistentDataTest, AFailedWriteHoldsBackWhatCameAfterItUntilItIsDone) {
  auto store = std::make_shared<eg::test::FaultyFileStore>(std::make_shared<eg::MemoryFileStore>());
  PersistentData files({}, &log, PersistentData::Writes::AtFrameEnd, store);
  store->failWrites = true;
  files.WriteAllText("next", "board");
  files.WriteAllText("prefs", "checkpoint 200");
  // The write of "next" fails first and stops the queue, so "prefs" is not tried at all: one
  // failed replace, not two.
  files.EndFrame();
  files.EndFrame();  // nothing new: not tried again
  EXPECT_EQ(store->failedReplaces, 1);
  EXPECT_TRUE(store->Done().empty());
  EXPECT_EQ(files.ReadAllText("prefs"), "checkpoint 200");
  store->failWrites = false;
  // A new change is what sets off another try. It merges into the waiting "checkpoint 200", so the
  // store sees "next" and then only "checkpoint 300".
  files.WriteAllText("prefs", "checkpoint 300");
  files.EndFrame();
  EXPECT_EQ(store->Done(), (std::vector<std::string>{"put next board", "put prefs checkpoint 300"}));
}

// A name taken by a folder can never hold a file: its write is dropped
// and said once, and it holds back no other file, now or later. Reads go
// to the disk for it again. In every mode, the folder known from the start
// or made while the game runs.
TEST_F(PersistentDataTest, AWriteThatCanNeverSucceedIsDroppedAndTheOtherFilesAreSaved) {
  for (const auto writes : {PersistentData::Writes::AtOnce, PersistentData::Writes::AtFrameEnd,
                            PersistentData::Writes::OnWorker}) {
    for (const bool fromTheStart : {true, false}) {
      SCOPED_TRACE(std::to_string(int(writes)) +
                   (fromTheStart ? " from the start" : " made later"));
      // Each of the six runs starts from an empty folder, so nothing an earlier run wrote can
      // satisfy the checks.
      fs::remove_all(root);
      fs::create_directories(root);
      if (fromTheStart) fs::create_directory(root / "blocked.txt");
      eg::Log runLog;
      PersistentData files(root.string(), &runLog, writes);
      // Made after opening, so the object can learn of it only when the write fails.
      if (!fromTheStart) fs::create_directory(root / "blocked.txt");
      for (int frame = 0; frame < 3; ++frame) {
        files.WriteAllText("blocked.txt", "lost " + std::to_string(frame));
        files.WriteAllText("a.txt", "frame " + std::to_string(frame));
        // Moves this frame's text to b.txt before a.txt is written anew, so in the end b.txt holds
        // "frame 2" and a.txt "again 2". A blocked write that held back the queue would leave both
        // missing.
        EXPECT_TRUE(files.Rename("a.txt", "b.txt"));
        files.WriteAllText("a.txt", "again " + std::to_string(frame));
        files.EndFrame();
      }
      files.Flush();
      EXPECT_EQ(Read(root / "a.txt"), "again 2");
      EXPECT_EQ(Read(root / "b.txt"), "frame 2");
      EXPECT_TRUE(fs::is_directory(root / "blocked.txt"));
      EXPECT_TRUE(files.Blocked("blocked.txt"));
      EXPECT_FALSE(files.Exists("blocked.txt"));
      EXPECT_EQ(files.Read("blocked.txt").problem, "a folder, not a file");
      // Three writes were dropped, one in each frame, and still only the first is logged.
      ASSERT_EQ(runLog.Count(), 1u);
      EXPECT_NE(runLog.Lines()[0].find("could not write \"" + (root / "blocked.txt").string()),
                std::string::npos)
          << runLog.Lines()[0];
      EXPECT_NE(runLog.Lines()[0].find("the other files are still saved"), std::string::npos);
      EXPECT_TRUE(files.TakeNotice().has_value());
    }
  }
}

// A change waited for is told when it is on the disk, or when it was
// dropped; one that failed for now is waited for until it is written.
TEST_F(PersistentDataTest, WhenWrittenTellsOnceTheChangeIsOnTheDiskOrDropped) {
  auto store = std::make_shared<eg::test::FaultyFileStore>(
      std::make_shared<eg::DiskFileStore>(root.string()));
  PersistentData files(root.string(), &log, PersistentData::Writes::AtFrameEnd, store);
  std::vector<std::string> told;
  // Builds a callback that keeps its own copy of the label, since it runs later than this call,
  // and adds to told, which it holds by reference.
  const auto tell = [&told](const std::string& what) {
    return [&told, what](bool ok) { told.push_back(what + (ok ? " written" : " dropped")); };
  };
  store->failWrites = true;
  files.WriteAllText("a.txt", "a");
  files.WhenWritten(tell("a"));
  files.EndFrame();
  files.EndFrame();
  EXPECT_TRUE(told.empty()) << "a full disk: still waiting";
  store->failWrites = false;
  // Made while "a" still waits. The next frame writes "a" first and then finds "b" blocked for
  // good, so the callbacks come in the order asked, the second with false.
  fs::create_directory(root / "b.txt");
  files.WriteAllText("b.txt", "b");
  files.WhenWritten(tell("b"));
  files.EndFrame();
  EXPECT_EQ(told, (std::vector<std::string>{"a written", "b dropped"}));
}

// A storm of changes that never merge (a checkpoint every frame, each a
// file, a preference and a rename) on a slow disk: the worker may fall
// only so far behind before a frame waits for it, so a crash loses little.
TEST_F(PersistentDataTest, TheWorkerFallsOnlyAFewChangesBehind) {
  auto store = std::make_shared<eg::test::FaultyFileStore>(std::make_shared<eg::MemoryFileStore>());
  // Two milliseconds of delay make the store slower than the loop, so the queue would grow without
  // end if no frame waited.
  store->slowMicroseconds = 2000;
  PersistentData files({}, &log, PersistentData::Writes::OnWorker, store);
  size_t asked = 0, mostBehind = 0;
  for (int checkpoint = 1; checkpoint <= 40; ++checkpoint) {
    files.WriteAllText("next", "board " + std::to_string(checkpoint));
    files.WriteAllText("prefs", "checkpoint " + std::to_string(checkpoint));
    files.Rename("next", "saved");
    // A file, a preference and a rename: no two neighbours change the same file, so nothing merges
    // and 40 rounds must give exactly 120 steps.
    asked += 3;
    files.EndFrame();
    // Measured after EndFrame, the point where a frame may be made to wait. The store cannot have
    // done more than was asked, so the unsigned difference does not wrap.
    mostBehind = std::max(mostBehind, asked - store->Done().size());
  }
  files.Flush();
  EXPECT_EQ(store->Done().size(), asked);
  EXPECT_LE(mostBehind, eg::FileWriter::kMostWaiting + 1);
}

// On the worker, in the order written, a removal included, whatever order
// the reads and frame ends come in.
TEST_F(PersistentDataTest, TheWorkerWritesTheLatestOfEachFileAndReadsSeeItAtOnce) {
  PersistentData files(root.string(), &log, PersistentData::Writes::OnWorker);
  for (int round = 0; round < 200; ++round) {
    const std::string text = "round " + std::to_string(round);
    ASSERT_TRUE(files.WriteAllText("a.txt", text));
    ASSERT_TRUE(files.WriteAllText("b.txt", text));
    ASSERT_EQ(files.ReadAllText("a.txt"), text);
    // Removes b.txt in rounds 0, 3 and so on up to 198. Round 199 leaves it alone, which is why
    // the file is expected at the end.
    if (round % 3 == 0) {
      files.Delete("b.txt");
      ASSERT_FALSE(files.Exists("b.txt"));
    }
    files.EndFrame();
  }
  files.Flush();
  EXPECT_EQ(Read(root / "a.txt"), "round 199");
  EXPECT_EQ(Read(root / "b.txt"), "round 199");
  EXPECT_EQ(Names(root), (std::set<std::string>{"a.txt", "b.txt"}));
  files.Delete("b.txt");
  // No EndFrame comes before this: Flush alone must hand over what waits and see it done.
  files.Flush();
  EXPECT_FALSE(fs::exists(root / "b.txt"));
  EXPECT_EQ(log.Count(), 0u);
}

// A full disk: the old file stays, one line says so, play goes on, and the
// game still reads what it wrote. A later change is tried again.
TEST_F(PersistentDataTest, AFailedWriteKeepsTheOldFileAndIsLoggedOnce) {
  for (const auto writes : {PersistentData::Writes::AtOnce, PersistentData::Writes::AtFrameEnd,
                            PersistentData::Writes::OnWorker}) {
    SCOPED_TRACE(int(writes));
    // Also resets the file for each mode, since the run before left "after" in it.
    std::ofstream(root / "save.dat") << "old";
    auto store = std::make_shared<eg::test::FaultyFileStore>(
        std::make_shared<eg::DiskFileStore>(root.string()));
    eg::Log runLog;
    PersistentData files(root.string(), &runLog, writes, store);
    store->failWrites = true;
    for (int i = 0; i < 5; ++i) {
      // The result is not checked because the modes differ in when the failure shows; what counts
      // is the state after the flush.
      files.WriteAllText("save.dat", "new " + std::to_string(i));
      files.EndFrame();
    }
    files.Flush();
    EXPECT_EQ(Read(root / "save.dat"), "old");
    EXPECT_EQ(files.ReadAllText("save.dat"), "new 4");
    ASSERT_EQ(runLog.Count(), 1u);
    EXPECT_NE(runLog.Lines()[0].find(eg::test::FaultyFileStore::kFullDisk), std::string::npos);
    EXPECT_NE(runLog.Lines()[0].find("the old file stays"), std::string::npos);
    EXPECT_TRUE(files.TakeNotice().has_value());
    store->failWrites = false;
    // This change sets off the new try. The store works again, so Flush brings it to the disk
    // without a frame end.
    files.WriteAllText("save.dat", "after");
    files.Flush();
    EXPECT_EQ(Read(root / "save.dat"), "after");
    EXPECT_EQ(Names(root), std::set<std::string>{"save.dat"});
  }
}

// The game holds its folder, so what it read or wrote there is what the
// folder holds: read again without the store. A game that cannot write
// (another holds the folder) reads the store every time.
TEST(PersistentDataKnown, WhatTheGameReadOrWroteIsReadAgainWithoutTheStoreWhileItHoldsTheFolder) {
  for (const bool holds : {true, false}) {
    SCOPED_TRACE(holds ? "holds the folder" : "another game holds it");
    // Kept apart from the wrapper, so the test can look into the store or change it without being
    // counted as a read.
    auto inner = std::make_shared<eg::MemoryFileStore>();
    auto store = std::make_shared<eg::test::FaultyFileStore>(inner);
    // Has to be set before the object is built, because the folder is opened then.
    if (!holds) store->openProblem = "in use by another game";
    // False is success here: Replace returns a problem only when it fails.
    ASSERT_FALSE(inner->Replace("save.dat", "one"));
    eg::Log log;
    PersistentData files({}, &log, PersistentData::Writes::OnWorker, store);
    EXPECT_EQ(files.ReadAllText("save.dat"), "one");
    EXPECT_FALSE(files.Exists("gone.dat"));
    // Taken after one read that found a file and one that did not, so the repeats below show that
    // a missing file is remembered too.
    const int reads = store->reads;
    EXPECT_EQ(files.ReadAllText("save.dat"), "one");
    EXPECT_FALSE(files.Exists("gone.dat"));
    EXPECT_EQ(store->reads == reads, holds);
    if (holds) {
      ASSERT_TRUE(files.WriteAllText("save.dat", "two"));
      files.Flush();  // written, so no longer waiting in the writer
      EXPECT_EQ(files.ReadAllText("save.dat"), "two");
      // What is known moves along with the name: the old one is known to be gone and the new one
      // to hold "two", again without a read.
      ASSERT_TRUE(files.Rename("save.dat", "kept.dat"));
      files.Flush();
      EXPECT_FALSE(files.Exists("save.dat"));
      EXPECT_EQ(files.ReadAllText("kept.dat"), "two");
      EXPECT_EQ(store->reads, reads);
      EXPECT_EQ(inner->Read("kept.dat", 100).text, "two") << "and the store holds the same";
    } else {
      // Plays the other game by writing behind the object's back; text kept from the first read
      // would be out of date.
      ASSERT_FALSE(inner->Replace("save.dat", "changed by the other game"));
      EXPECT_EQ(files.ReadAllText("save.dat"), "changed by the other game");
    }
  }
}

TEST(PersistentDataMemory, WithoutAFolderFilesLiveInMemory) {
  eg::Log log;
  PersistentData files({}, &log);
  EXPECT_FALSE(files.Exists("save.dat"));
  ASSERT_TRUE(files.WriteAllLines("save.dat", {"one", "two"}));
  EXPECT_TRUE(files.Exists("save.dat"));
  // Without a line end given, WriteAllLines uses "\n".
  EXPECT_EQ(files.ReadAllText("save.dat"), "one\ntwo\n");
  EXPECT_EQ(files.ReadAllLines("save.dat"), (std::vector<std::string>{"one", "two"}));
  // A second object without a folder starts empty: the files belong to the object, not to the
  // process.
  PersistentData other({}, &log);
  EXPECT_FALSE(other.Exists("save.dat"));
  EXPECT_TRUE(files.Delete("save.dat"));
  EXPECT_FALSE(files.Exists("save.dat"));
  // The rule for names holds in memory as well, and this refusal is the one line in the log.
  EXPECT_FALSE(files.WriteAllText("../x", "x"));
  EXPECT_EQ(log.Count(), 1u);
}

}  // namespace
