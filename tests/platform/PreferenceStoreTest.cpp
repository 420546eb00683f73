/*
 * Checks a store of text and integer preferences that saves itself to one file: what one store
 * sets, another opened on the same folder must read back. Reopen makes such a second store, which
 * has to take its values from the file. Files put there by hand test the parsing; a single fault
 * sets the whole file aside under a new name, logs one line and leaves the store empty but usable.
 * Values also have to stay readable in memory when a write fails or no folder is given.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/PersistentData.h"
#include "platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using eg::PreferenceStore;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  PreferenceStoreTest() {
    static int counter = 0;
    root = fs::temp_directory_path() /
           ("eg-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root);
    fs::create_directories(root);
    // Just the path; no file exists until a test puts one there or a store writes. A missing file
    // is a normal start and logs nothing.
    file = root / PreferenceStore::kFileName;
  }
  ~PreferenceStoreTest() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // Writes raw bytes past the store, so a test can plant contents the store itself wouldn't write.
  void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      names.insert(entry.path().filename().string());
    return names;
  }
  // Opens another store without closing earlier ones. The store gets a pointer to the fixture's
  // log, which outlives the stores local to a test.
  PreferenceStore Reopen() {
    PreferenceStore prefs;
    prefs.Open(root.string(), &log);
    return prefs;
  }

  fs::path root;
  fs::path file;
  eg::Log log;
};

TEST_F(PreferenceStoreTest, AnyTextAndIntegerSurviveASecondStoreOnTheSameFolder) {
  // Keys and values hold the characters that carry meaning in the file: tabs, line ends and
  // backslashes. The "control" text has eight characters in its literal, and the length of 9 adds
  // the literal's closing NUL, so the value also ends in a NUL.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"plain", "value"},
      {"empty", ""},
      {"", "empty key"},
      {"newline", "line one\nline two\n"},
      {"carriage", "a\rb\r\nc"},
      {"backslash", "C:\\path\\n not a newline\\"},
      {"tab", "a\tb"},
      {"unicode", "Schäfer ♞ 日本語"},
      {"control", std::string("nul\0x\x01\x1f\x7f", 9)},
      {"bytes", "\xff\xfe not UTF-8"},
      {"spaces", "  around  "},
      {"looks like a line", "s\tkey\tvalue"},
      {"key with\nnewline\\ and\ttab", "k"},
      {"ключ", "значение"},
  };
  const std::vector<std::pair<std::string, int32_t>> ints = {
      {"zero", 0},
      {"minus one", -1},
      {"min", std::numeric_limits<int32_t>::min()},
      {"max", std::numeric_limits<int32_t>::max()},
      {"highScore", 123456},
  };
  PreferenceStore first = Reopen();
  for (const auto& [key, value] : texts) first.SetText(key, value);
  for (const auto& [key, value] : ints) first.SetInteger(key, value);

  // The first store is still alive here, so its values must reach the file as they are set and not
  // when it is destroyed.
  PreferenceStore second = Reopen();
  EXPECT_EQ(second.All(), first.All());
  // Neither "default" nor 7 occurs among the stored values, so a lost key can't pass for a stored
  // one.
  for (const auto& [key, value] : texts) EXPECT_EQ(second.GetText(key, "default"), value) << key;
  for (const auto& [key, value] : ints) EXPECT_EQ(second.GetInteger(key, 7), value) << key;
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PreferenceStoreTest, TheFileHasAHeaderAndOneLinePerKey) {
  PreferenceStore prefs = Reopen();
  prefs.SetText("a", "x\ny\rz");
  prefs.SetInteger("b", 3);
  const auto lines = eg::PersistentData::SplitLines(Read(file));
  // The header and two keys make three lines. Had the "\n" and "\r" in the value been written raw,
  // SplitLines would give five.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], PreferenceStore::kHeader);
  EXPECT_EQ(Names(root), std::set<std::string>{PreferenceStore::kFileName});
}

TEST_F(PreferenceStoreTest, TextsAndIntegersAreSeparateTypes) {
  PreferenceStore prefs = Reopen();
  prefs.SetInteger("volume", 5);
  EXPECT_EQ(prefs.GetText("volume", "default"), "default");
  EXPECT_TRUE(prefs.Contains("volume"));
  // A key has one value of one type: setting a text replaces the integer, and asking for the other
  // type gives the default.
  prefs.SetText("volume", "loud");
  EXPECT_EQ(prefs.GetInteger("volume", 7), 7);
  prefs.SetText("name", "12");
  // A text made of digits isn't converted to a number.
  EXPECT_EQ(prefs.GetInteger("name", -1), -1);

  PreferenceStore again = Reopen();
  EXPECT_EQ(again.GetText("volume"), "loud");
  // The replaced integer must be gone from the file too, or it could come back on loading.
  EXPECT_EQ(again.GetInteger("volume", 7), 7);
  EXPECT_EQ(again.GetText("name"), "12");
}

TEST_F(PreferenceStoreTest, DeleteAllIsWrittenToo) {
  PreferenceStore prefs = Reopen();
  prefs.SetInteger("a", 1);
  prefs.Clear();
  EXPECT_FALSE(prefs.Contains("a"));
  PreferenceStore again = Reopen();
  EXPECT_TRUE(again.All().empty());
  // Clearing writes a file without entries instead of deleting the file.
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(PreferenceStoreTest, TheFolderIsCreatedOnTheFirstWrite) {
  const fs::path dir = root / "new" / "data";
  PreferenceStore prefs;
  prefs.Open(dir.string(), &log);
  // Opening alone leaves the disk untouched; the first set value creates both missing folder
  // levels.
  EXPECT_FALSE(fs::exists(dir));
  prefs.SetInteger("a", 1);
  EXPECT_TRUE(fs::is_regular_file(dir / PreferenceStore::kFileName));
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PreferenceStoreTest, AnEmptyFolderNameKeepsTheStoreInMemory) {
  const fs::path here = fs::current_path() / PreferenceStore::kFileName;
  // The working directory may already hold such a file, so the test compares with the state before
  // instead of expecting none.
  const bool existedHere = fs::exists(here);
  PreferenceStore prefs;
  prefs.Open("", &log);
  prefs.SetText("a", "x");
  prefs.SetInteger("b", 2);
  EXPECT_EQ(prefs.GetText("a"), "x");
  EXPECT_EQ(prefs.GetInteger("b"), 2);
  // Joining an empty folder name with the file name could end up in the working directory or, with
  // a slash between, in the root of the disk; both are checked.
  EXPECT_EQ(fs::exists(here), existedHere);
  EXPECT_FALSE(fs::exists(fs::path("/") / PreferenceStore::kFileName));
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PreferenceStoreTest, AFileWrittenByHandWithWindowsLineEndsAndBlankLinesIsRead) {
  // In the file the tab inside the name is written as a backslash and a "t", while real tabs
  // separate type, key and value.
  Put(file,
      std::string(PreferenceStore::kHeader) + "\r\ns\tname\tAda\\tL.\r\n\r\ni\tlevel\t-3\r\n");
  PreferenceStore prefs = Reopen();
  EXPECT_EQ(prefs.GetText("name"), "Ada\tL.");
  EXPECT_EQ(prefs.GetInteger("level"), -3);
  EXPECT_TRUE(prefs.SetAsidePath().empty());
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsLoggedKeptAsideAndTheStoreStartsEmpty) {
  const std::string header = std::string(PreferenceStore::kHeader) + "\n";
  // Each text breaks one rule, and one bad line is enough to refuse the whole file. An empty file
  // is refused for lack of a header, unlike a missing one. 2147483648 and -2147483649 lie one past
  // either end of int32_t, and "12abc" must not be read as 12.
  const std::string cases[] = {
      "garbage",
      "",
      "EndlessGambitPrefs 2\n",
      header + "s\tkey\n",
      header + "s\tkey\tvalue\textra\n",
      header + "x\tkey\tvalue\n",
      header + "s\tkey\tbad \\q escape\n",
      header + "s\tkey\tends in a backslash\\\n",
      header + "s\tkey\tshort \\x4\n",
      header + "s\tkey\tnot hex \\xZZ\n",
      header + "s\tbad\\key\tvalue\n",
      header + "i\tkey\t2147483648\n",
      header + "i\tkey\t-2147483649\n",
      header + "i\tkey\t12abc\n",
      header + "i\tkey\t\n",
      header + "i\tkey\t1.5\n",
  };
  for (const std::string& contents : cases) {
    SCOPED_TRACE(::testing::PrintToString(contents));
    // Emptying the folder frees the name ending in "-1" for each case.
    fs::remove_all(root);
    fs::create_directories(root);
    Put(file, contents);
    // The cases share the fixture's log, so only lines after this mark belong to the current one.
    const size_t mark = log.Count();

    PreferenceStore prefs = Reopen();
    const auto lines = log.Since(mark);
    // An assertion that stops the test, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    const std::string aside = file.string() + ".unreadable-1";
    EXPECT_EQ(prefs.SetAsidePath(), aside);
    EXPECT_EQ(Read(aside), contents);
    // The bad file is moved, not copied, which leaves its name free for the next write.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(prefs.All().empty());
    EXPECT_EQ(prefs.GetText("key", "default"), "default");
    EXPECT_EQ(prefs.GetInteger("key", 9), 9);

    prefs.SetInteger("fresh", 1);
    EXPECT_EQ(Reopen().GetInteger("fresh"), 1);
  }
}

TEST_F(PreferenceStoreTest, AFolderInPlaceOfTheFileIsKeptAsideToo) {
  // A folder can't be read as a file, and while it has the name no file can be written there, so
  // it is moved away with its contents.
  fs::create_directory(file);
  std::ofstream(file / "inside") << "x";
  PreferenceStore prefs = Reopen();
  EXPECT_EQ(log.Count(), 1u);
  EXPECT_TRUE(fs::exists(fs::path(prefs.SetAsidePath()) / "inside"));
  prefs.SetInteger("a", 1);
  EXPECT_EQ(Reopen().GetInteger("a"), 1);
}

TEST_F(PreferenceStoreTest, ASecondUnreadableFileDoesNotOverwriteTheFirst) {
  Put(file, "first bad file");
  const std::string first = Reopen().SetAsidePath();
  Put(file, "second bad file");
  // The first file still has the suffix "-1", so the next free number is taken.
  const std::string second = Reopen().SetAsidePath();
  EXPECT_EQ(first, file.string() + ".unreadable-1");
  EXPECT_EQ(second, file.string() + ".unreadable-2");
  EXPECT_EQ(Read(first), "first bad file");
  EXPECT_EQ(Read(second), "second bad file");
  EXPECT_EQ(log.Count(), 2u);
}

TEST_F(PreferenceStoreTest, AFailedWriteIsLoggedEachTimeAndTheValueStays) {
  Put(root / "file", "a plain file where a folder should be");
  PreferenceStore prefs;
  prefs.Open((root / "file" / "data").string(), &log);
  // The folder can't exist below a plain file, yet opening treats this as a store without a file;
  // the failure shows at the first write.
  EXPECT_EQ(log.Count(), 0u);
  prefs.SetInteger("a", 1);
  EXPECT_EQ(log.Count(), 1u);
  prefs.SetText("b", "x");
  // Each set tries to write again, so each failure adds its own line.
  EXPECT_EQ(log.Count(), 2u);
  EXPECT_EQ(prefs.GetInteger("a"), 1);
  EXPECT_EQ(prefs.GetText("b"), "x");
  EXPECT_EQ(Read(root / "file"), "a plain file where a folder should be");
}

}  // namespace
