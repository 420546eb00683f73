/*
 * Checks file storage that works inside one folder: splitting text into lines, which names are
 * accepted, writes that swap in a whole file, and how failures are told. The fixture tests get a
 * fresh folder and a log, write through PersistentData or eg::WriteFileAtomically, and mostly look
 * at the disk with their own Read and Names, so a fault shared by the writing and the reading code
 * shows up. Refusals and failures are expected as return values, in some cases with a log line,
 * and not as exceptions. The last test gives no folder and expects the same calls to work from
 * memory.
 */
#include "platform/PersistentData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using eg::PersistentData;

// A fresh folder per test, removed afterwards even if a test made it read-only.
class PersistentDataTest : public ::testing::Test {
 protected:
  PersistentDataTest() {
    // The process id keeps test programs that run at the same time apart, and the counter keeps
    // the tests of one process apart.
    static int counter = 0;
    root = fs::temp_directory_path() /
           ("eg-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a folder left by an earlier run may already have this name.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~PersistentDataTest() override {
    // The error_code overloads report instead of throwing; an exception leaving a destructor would
    // end the whole test program.
    std::error_code ec;
    // Entries of a folder without write permission can't be deleted, so rights are restored before
    // remove_all. Each folder gets its rights back before increment descends into it.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it); it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
  }

  static std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
  }
  // Binary mode keeps "\r\n" as two bytes on every platform. A file that can't be opened reads as
  // an empty string, so this can't tell a missing file from an empty one.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path root;
  eg::Log log;
};

// A line end closes the line before it, so a text that stops on one adds nothing after it, while
// two ends in a row hold an empty line between them. "\r\r\n" is a lone "\r" and then one "\r\n",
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
    // PrintToString escapes control characters, so a failure shows which line ends the case had.
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(PersistentData::SplitLines(c.text), c.lines);
  }
}

TEST(PersistentDataLines, IsPlainFileNameRefusesAnythingThatLeavesTheFolder) {
  // The backslash counts as a separator here although POSIX allows it in names, since it separates
  // folders on Windows.
  for (const std::string name : {"../x", "a/b", "", "..", ".", "a\\b", "x/", "/x", "..\\x"})
    EXPECT_FALSE(PersistentData::IsPlainFileName(name)) << '"' << name << '"';
  // The length is given because a plain literal would stop at the NUL and test the name "a"
  // instead.
  EXPECT_FALSE(PersistentData::IsPlainFileName(std::string("a\0b", 3)));
  // Dots are refused when they are the whole name, "." or "..", and not when they merely start or
  // split a longer one.
  for (const std::string name : {"save.txt", ".hidden", "a..b", "..x", "preferences.txt"})
    EXPECT_TRUE(PersistentData::IsPlainFileName(name)) << '"' << name << '"';
}

TEST_F(PersistentDataTest, WriteThenReadGivesTheSameBytesAndLeavesNoTemporaryFile) {
  PersistentData files(root.string(), &log);
  // The length of 20 carries the text past its NUL: 6 bytes up to the "\n", 6 for "binary", 1 NUL,
  // 5 for "byte ", then 0xff and "\n".
  const std::string text("line\r\nbinary\0byte \xff\n", 20);
  ASSERT_TRUE(files.WriteAllText("save.dat", text));
  EXPECT_EQ(files.ReadAllText("save.dat"), text);
  EXPECT_TRUE(files.Exists("save.dat"));
  EXPECT_EQ(Names(root), std::set<std::string>{"save.dat"});
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PersistentDataTest, AWriteReplacesTheWholeFile) {
  PersistentData files(root.string(), &log);
  // Overwriting in place without cutting the file would leave 9995 old bytes behind "short".
  ASSERT_TRUE(files.WriteAllText("save.dat", std::string(10000, 'x')));
  ASSERT_TRUE(files.WriteAllText("save.dat", "short"));
  EXPECT_EQ(Read(root / "save.dat"), "short");
  EXPECT_EQ(Names(root), std::set<std::string>{"save.dat"});
}

TEST_F(PersistentDataTest, LinesAreWrittenWithTheLineEndAndReadBack) {
  PersistentData files(root.string(), &log);
  ASSERT_TRUE(files.WriteAllLines("list.txt", {"a", "", "b"}, "\r\n"));
  EXPECT_EQ(Read(root / "list.txt"), "a\r\n\r\nb\r\n");
  EXPECT_EQ(files.ReadAllLines("list.txt"), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(PersistentDataTest, AWriteCreatesAFolderThatDoesNotExistYet) {
  const fs::path dir = root / "not" / "yet";
  PersistentData files(dir.string(), &log);
  ASSERT_TRUE(files.WriteAllText("save.dat", "hello"));
  EXPECT_EQ(Read(dir / "save.dat"), "hello");
}

TEST_F(PersistentDataTest, MissingFilesAndFoldersReadAsNothing) {
  PersistentData files(root.string(), &log);
  // A folder under the requested name must behave like a missing file. The nullopt result keeps
  // "no such file" distinct from a file that is empty.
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
  std::ofstream(root / "outside.txt") << "keep";
  PersistentData files((root / "data").string(), &log);
  EXPECT_FALSE(files.WriteAllText("../outside.txt", "overwritten"));
  // Counted right after the write, so the single line belongs to the refused write; whether the
  // refusals below log too is left open.
  EXPECT_EQ(log.Count(), 1u);
  EXPECT_EQ(Read(root / "outside.txt"), "keep");
  EXPECT_EQ(files.ReadAllText("../outside.txt"), std::nullopt);
  EXPECT_FALSE(files.Exists("../outside.txt"));
  EXPECT_FALSE(files.Delete("../outside.txt"));
  EXPECT_TRUE(fs::exists(root / "outside.txt"));
}

TEST_F(PersistentDataTest, WriteFileAtomicallyFailsCleanlyWithoutAParentFolder) {
  std::ofstream(root / "file") << "a plain file";
  // Two ways to lack a parent folder: it doesn't exist, or a plain file has its place. Unlike
  // PersistentData, this function doesn't create the folder.
  for (const fs::path& path : {root / "missing" / "x.txt", root / "file" / "x.txt"}) {
    SCOPED_TRACE(path.string());
    // Starting from true means a call that throws before assigning can't pass for a reported
    // failure.
    bool ok = true;
    EXPECT_NO_THROW(ok = eg::WriteFileAtomically(path.string(), "data"));
    EXPECT_FALSE(ok);
  }
  EXPECT_EQ(Names(root), std::set<std::string>{"file"});
  EXPECT_EQ(Read(root / "file"), "a plain file");
}

TEST_F(PersistentDataTest, AFolderThatCannotBeMadeFailsWithOneLogLine) {
  std::ofstream(root / "file") << "a plain file";
  PersistentData files((root / "file" / "data").string(), &log);
  EXPECT_FALSE(files.WriteAllText("save.dat", "x"));
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_NE(log.Lines()[0].find("save.dat"), std::string::npos);
}

TEST_F(PersistentDataTest, AWriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
  const fs::path dir = root / "locked";
  fs::create_directory(dir);
  std::ofstream(dir / "save.dat") << "old";
  // Read and search rights stay, so Read and Names still work below, but no entry can be added or
  // replaced.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  // A user such as root ignores permission bits, and the write would then succeed.
  if (std::ofstream(dir / "probe")) GTEST_SKIP() << "this user writes into read-only folders";
  bool ok = true;
  EXPECT_NO_THROW(ok = eg::WriteFileAtomically((dir / "save.dat").string(), "new"));
  EXPECT_FALSE(ok);
  // save.dat itself is still writable, so the old text also shows that a failed write doesn't fall
  // back to writing in place.
  EXPECT_EQ(Read(dir / "save.dat"), "old");
  EXPECT_EQ(Names(dir), std::set<std::string>{"save.dat"});
}

TEST_F(PersistentDataTest, WritesAtTheSameTimeEachUseTheirOwnTemporaryFile) {
  const std::string path = (root / "shared.txt").string();
  constexpr int kThreads = 4;
  constexpr int kWrites = 50;
  std::vector<std::string> contents;
  // Each thread's text has its own letter and length, from 4096 times 'a' to 4099 times 'd', so a
  // cut or mixed file equals none of them.
  for (int t = 0; t < kThreads; ++t) contents.push_back(std::string(4096 + t, char('a' + t)));
  // Each thread counts in its own element and the vector isn't resized, so no lock is needed; the
  // counts are read after the joins.
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kWrites; ++i)
        if (!eg::WriteFileAtomically(path, contents[size_t(t)])) ++failures[size_t(t)];
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
  const std::string result = Read(path);
  // Which thread writes last isn't fixed, so any one of the texts will do as long as it is whole.
  EXPECT_NE(std::find(contents.begin(), contents.end(), result), contents.end())
      << "a torn file of " << result.size() << " bytes";
  EXPECT_EQ(Names(root), std::set<std::string>{"shared.txt"});
}

TEST(PersistentDataMemory, WithoutAFolderFilesLiveInMemory) {
  eg::Log log;
  PersistentData files({}, &log);
  EXPECT_FALSE(files.Exists("save.dat"));
  ASSERT_TRUE(files.WriteAllLines("save.dat", {"one", "two"}));
  EXPECT_TRUE(files.Exists("save.dat"));
  EXPECT_EQ(files.ReadAllText("save.dat"), "one\ntwo\n");
  EXPECT_EQ(files.ReadAllLines("save.dat"), (std::vector<std::string>{"one", "two"}));
  // The files belong to the object that wrote them, so a second one without a folder starts empty.
  PersistentData other({}, &log);
  EXPECT_FALSE(other.Exists("save.dat"));
  EXPECT_TRUE(files.Delete("save.dat"));
  EXPECT_FALSE(files.Exists("save.dat"));
  // The name rule holds in memory too, where no path could be left.
  EXPECT_FALSE(files.WriteAllText("../x", "x"));
  EXPECT_EQ(log.Count(), 1u);
}

}  // namespace
