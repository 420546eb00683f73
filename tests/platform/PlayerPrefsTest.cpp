/*
 * Checks eg::PlayerPrefs against real files in a temporary folder: values set through one store
 * must come back from another opened on the same folder. The fixture gives a test its own folder,
 * the path of the preferences file and a log, and Reopen stands for a new run of the program.
 * Tests either write through the store and inspect the file, or plant a file by hand and open it.
 * Complaints go to the shared log, so the number of log lines is part of what is checked.
 */
#include "platform/PlayerPrefs.h"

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

namespace {

namespace fs = std::filesystem;
using eg::PlayerPrefs;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  PlayerPrefsTest() {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter separates the
    // tests within one process.
    root = fs::temp_directory_path() /
           ("eg-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so leftovers of an earlier run under the same name are cleared
    // first.
    fs::remove_all(root);
    fs::create_directories(root);
    file = root / PlayerPrefs::kFileName;
  }
  ~PlayerPrefsTest() override {
    std::error_code ec;
    // With an error code the removal does not throw; an exception leaving a destructor would end
    // the test program.
    fs::remove_all(root, ec);
  }

  void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
  }
  // Earlier stores may still be alive when this opens another one. They share the fixture's log,
  // so its counts add up within a test.
  PlayerPrefs Reopen() {
    PlayerPrefs prefs;
    prefs.Open(root.string(), &log);
    return prefs;
  }

  fs::path root;
  fs::path file;
  eg::Log log;
};

TEST_F(PlayerPrefsTest, AnyTextAndIntegerSurviveASecondStoreOnTheSameFolder) {
  // The length 9 in the control entry keeps the NUL in the middle, which would otherwise end the
  // string, and takes in the literal's closing NUL too: eight written characters plus one.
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
  PlayerPrefs first = Reopen();
  for (const auto& [key, value] : texts) first.SetString(key, value);
  for (const auto& [key, value] : ints) first.SetInt(key, value);

  // The first store is still open, so its setters must have put the values on disk themselves,
  // without a closing step.
  PlayerPrefs second = Reopen();
  // Comparing the whole contents also catches extra keys. The defaults below differ from the
  // stored values, so a lost key cannot pass for a stored one.
  EXPECT_EQ(second.All(), first.All());
  for (const auto& [key, value] : texts) EXPECT_EQ(second.GetString(key, "default"), value) << key;
  for (const auto& [key, value] : ints) EXPECT_EQ(second.GetInt(key, 7), value) << key;
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PlayerPrefsTest, TheFileHasAHeaderAndOneLinePerKey) {
  PlayerPrefs prefs = Reopen();
  prefs.SetString("a", "x\ny\rz");
  prefs.SetInt("b", 3);
  const auto lines = eg::PersistentData::SplitLines(Read(file));
  // The header, a and b make three lines only if the line breaks inside the value of a are
  // escaped.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], PlayerPrefs::kHeader);
  EXPECT_EQ(Names(root), std::set<std::string>{PlayerPrefs::kFileName});
}

TEST_F(PlayerPrefsTest, TextsAndIntegersAreSeparateTypes) {
  PlayerPrefs prefs = Reopen();
  prefs.SetInt("volume", 5);
  EXPECT_EQ(prefs.GetString("volume", "default"), "default");
  EXPECT_TRUE(prefs.HasKey("volume"));
  // A key holds one value whatever its type: the text replaces the integer 5, so the integer read
  // below falls back to its default 7.
  prefs.SetString("volume", "loud");
  EXPECT_EQ(prefs.GetInt("volume", 7), 7);
  prefs.SetString("name", "12");
  EXPECT_EQ(prefs.GetInt("name", -1), -1);

  PlayerPrefs again = Reopen();
  EXPECT_EQ(again.GetString("volume"), "loud");
  EXPECT_EQ(again.GetInt("volume", 7), 7);
  EXPECT_EQ(again.GetString("name"), "12");
}

TEST_F(PlayerPrefsTest, DeleteAllIsWrittenToo) {
  PlayerPrefs prefs = Reopen();
  prefs.SetInt("a", 1);
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("a"));
  PlayerPrefs again = Reopen();
  EXPECT_TRUE(again.All().empty());
  // Clearing leaves a file without entries instead of deleting it.
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(PlayerPrefsTest, TheFolderIsCreatedOnTheFirstWrite) {
  const fs::path dir = root / "new" / "data";
  PlayerPrefs prefs;
  prefs.Open(dir.string(), &log);
  EXPECT_FALSE(fs::exists(dir));
  prefs.SetInt("a", 1);
  EXPECT_TRUE(fs::is_regular_file(dir / PlayerPrefs::kFileName));
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PlayerPrefsTest, AnEmptyFolderNameKeepsTheStoreInMemory) {
  // An empty folder name joined to the file name could end up in the working directory or the root
  // folder, so both places are checked.
  const fs::path here = fs::current_path() / PlayerPrefs::kFileName;
  const bool existedHere = fs::exists(here);
  PlayerPrefs prefs;
  prefs.Open("", &log);
  prefs.SetString("a", "x");
  prefs.SetInt("b", 2);
  EXPECT_EQ(prefs.GetString("a"), "x");
  EXPECT_EQ(prefs.GetInt("b"), 2);
  EXPECT_EQ(fs::exists(here), existedHere);
  EXPECT_FALSE(fs::exists(fs::path("/") / PlayerPrefs::kFileName));
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PlayerPrefsTest, AFileWrittenByHandWithWindowsLineEndsAndBlankLinesIsRead) {
  // Real tabs split the fields, while the double backslash puts a backslash and a t into the
  // value, which read back as one tab.
  Put(file, std::string(PlayerPrefs::kHeader) + "\r\ns\tname\tAda\\tL.\r\n\r\ni\tlevel\t-3\r\n");
  PlayerPrefs prefs = Reopen();
  EXPECT_EQ(prefs.GetString("name"), "Ada\tL.");
  EXPECT_EQ(prefs.GetInt("level"), -3);
  EXPECT_TRUE(prefs.SetAsidePath().empty());
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsLoggedKeptAsideAndTheStoreStartsEmpty) {
  const std::string header = std::string(PlayerPrefs::kHeader) + "\n";
  // The first three lack the expected header line. The rest have it, followed by one faulty entry:
  // a wrong field count, type or escape, or a bad number. 2147483648 and -2147483649 lie one step
  // outside the int32_t range.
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
    fs::remove_all(root);
    fs::create_directories(root);
    Put(file, contents);
    const size_t mark = log.Count();

    PlayerPrefs prefs = Reopen();
    const auto lines = log.Since(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    const std::string aside = file.string() + ".unreadable-1";
    EXPECT_EQ(prefs.SetAsidePath(), aside);
    EXPECT_EQ(Read(aside), contents);
    // The bad file is moved away, not copied, which leaves its name free for the write of "fresh"
    // below.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(prefs.All().empty());
    EXPECT_EQ(prefs.GetString("key", "default"), "default");
    EXPECT_EQ(prefs.GetInt("key", 9), 9);

    prefs.SetInt("fresh", 1);
    EXPECT_EQ(Reopen().GetInt("fresh"), 1);
  }
}

TEST_F(PlayerPrefsTest, AFolderInPlaceOfTheFileIsKeptAsideToo) {
  fs::create_directory(file);
  std::ofstream(file / "inside") << "x";
  PlayerPrefs prefs = Reopen();
  EXPECT_EQ(log.Count(), 1u);
  EXPECT_TRUE(fs::exists(fs::path(prefs.SetAsidePath()) / "inside"));
  prefs.SetInt("a", 1);
  EXPECT_EQ(Reopen().GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, ASecondUnreadableFileDoesNotOverwriteTheFirst) {
  Put(file, "first bad file");
  const std::string first = Reopen().SetAsidePath();
  Put(file, "second bad file");
  const std::string second = Reopen().SetAsidePath();
  EXPECT_EQ(first, file.string() + ".unreadable-1");
  EXPECT_EQ(second, file.string() + ".unreadable-2");
  EXPECT_EQ(Read(first), "first bad file");
  EXPECT_EQ(Read(second), "second bad file");
  EXPECT_EQ(log.Count(), 2u);
}

TEST_F(PlayerPrefsTest, AFailedWriteIsLoggedEachTimeAndTheValueStays) {
  // No folder can be made below a plain file, so each write to this path fails, while opening
  // alone logs nothing.
  Put(root / "file", "a plain file where a folder should be");
  PlayerPrefs prefs;
  prefs.Open((root / "file" / "data").string(), &log);
  EXPECT_EQ(log.Count(), 0u);
  prefs.SetInt("a", 1);
  EXPECT_EQ(log.Count(), 1u);
  prefs.SetString("b", "x");
  EXPECT_EQ(log.Count(), 2u);
  EXPECT_EQ(prefs.GetInt("a"), 1);
  EXPECT_EQ(prefs.GetString("b"), "x");
  EXPECT_EQ(Read(root / "file"), "a plain file where a folder should be");
}

}  // namespace
