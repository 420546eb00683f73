/*
 * Checks that preferences survive from one run to the next, and what happens when their file is
 * damaged, foreign or cannot be written. The fixture gives each test a scratch folder, a log and a
 * store over that folder. A test sets values or puts a file there by hand, reopens as a new run
 * would, then looks at the values, the bytes on disk and the log. A reopen does not empty the log,
 * so tests that loop take a mark first. Tests that build their own PersistentData leave the
 * fixture's one unset, so the folder has one user at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/DiskFileStore.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/PreferenceStore.h"
#include "support/FaultyFileStore.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using eg::PreferenceStore;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Binary mode keeps \n and \r\n as given on every platform. The stream closes at the end of the
  // statement, so the bytes are in the file before a store opens it. The parent folder has to
  // exist, as ofstream makes none.
  void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& path) {
    // A missing file reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      names.insert(entry.path().filename().string());
    return names;
  }
  // The store of the folder as a new run opens it; the last run's goes first
  // (a second store at once would find the folder in use).
  PreferenceStore& Reopen(const fs::path& dir) {
    // The assignment below would by itself build the new store before destroying the old one, with
    // both on the folder for a moment.
    files.reset();
    files = std::make_unique<eg::PersistentData>(dir.string(), &log);
    // A blank store drops what was held in memory, so the values seen next come from disk. It is
    // the same member each time: a reference from an earlier call now shows the new run.
    prefs = PreferenceStore();
    prefs.Open(*files, &log);
    return prefs;
  }
  PreferenceStore& Reopen() { return Reopen(root); }
  // A fresh folder holding only a preferences file with these contents.
  void StartFrom(const std::string& contents) {
    files.reset();
    // This also removes earlier set-aside copies, so their numbers start at 1 again for each case
    // of a loop.
    fs::remove_all(root);
    fs::create_directories(root);
    Put(file, contents);
  }

  // Members are built in this order and destroyed in reverse: root needs scratch, file needs root,
  // and files goes before the log it was given and before the folder it has open.
  eg::test::ScratchFolder scratch{"prefs"};
  const fs::path root = scratch.Path();
  const fs::path file = root / PreferenceStore::kFileName;
  eg::Log log;
  std::unique_ptr<eg::PersistentData> files;
  PreferenceStore prefs;
};

TEST_F(PreferenceStoreTest, AnyTextAndIntegerSurviveASecondStoreOnTheSameFolder) {
  // Keys and values that clash with a format of lines and tabs: breaks, tabs, backslashes, an
  // empty key, bytes that are no UTF-8. The length 9 of "control" keeps the NUL in the middle,
  // where a plain literal would end, and takes in the literal's closing NUL as well.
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
  PreferenceStore& first = Reopen();
  for (const auto& [key, value] : texts) first.SetText(key, value);
  for (const auto& [key, value] : ints) first.SetInteger(key, value);
  // A copy, because first and second are the same object and the reopen below replaces its
  // contents.
  const auto written = first.All();

  PreferenceStore& second = Reopen();
  EXPECT_EQ(second.All(), written);
  // The defaults, "default" here and 7 below, are among none of the stored values, so a lost key
  // cannot pass for a kept one.
  for (const auto& [key, value] : texts) EXPECT_EQ(second.GetText(key, "default"), value) << key;
  for (const auto& [key, value] : ints) EXPECT_EQ(second.GetInteger(key, 7), value) << key;
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PreferenceStoreTest, TheFileHasAHeaderAndOneLinePerKey) {
  PreferenceStore& prefs = Reopen();
  prefs.SetText("a", "x\ny\rz");
  prefs.SetInteger("b", 3);
  // The file is read while the store is still open, so each change must already be on disk when
  // its setter returns. The text of "a" holds a line feed; written raw it would make a fourth
  // line.
  const auto lines = eg::PersistentData::SplitLines(Read(file));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], PreferenceStore::kHeader);
  // The lock file is there because the store is open. No other name may show up, such as a
  // temporary file left from writing.
  EXPECT_EQ(Names(root), (std::set<std::string>{PreferenceStore::kFileName,
                                                eg::DiskFileStore::kLockFileName}));
}

// A value read as the other type: a text that is a whole number reads as
// that number (hand-edited "s DarkPoints 500" keeps its 500); anything else
// gives the default. Either way one line says so, and writing over a value
// that could not be read says so too.
TEST_F(PreferenceStoreTest, AValueOfTheOtherTypeIsNeverLostUnseen) {
  PreferenceStore& prefs = Reopen();
  prefs.SetInteger("volume", 5);
  EXPECT_EQ(prefs.GetText("volume", "default"), "default");
  EXPECT_TRUE(prefs.Contains("volume"));
  prefs.SetText("volume", "loud");
  EXPECT_EQ(prefs.GetInteger("volume", 7), 7);
  prefs.SetText("DarkPoints", "500");
  EXPECT_EQ(prefs.GetInteger("DarkPoints", -1), 500);
  EXPECT_EQ(prefs.GetInteger("DarkPoints", -1), 500);
  // By now "volume" has three of its four lines, and "DarkPoints" has its one from the first of
  // the two reads.
  const size_t mark = log.Count();
  prefs.SetInteger("DarkPoints", 510);  // read fine as 500 first: nothing to say
  EXPECT_EQ(log.Count(), mark);
  prefs.SetInteger("volume", 1);
  ASSERT_EQ(log.Count(), mark + 1);
  // The line quotes the text being replaced, so a value that could not be read as a number can
  // still be found in the log.
  EXPECT_NE(log.Lines().back().find("\"loud\""), std::string::npos) << log.Lines().back();

  const auto lines = log.Lines();
  const auto mentions = [&](const std::string& key) {
    // The key is looked for with its quotes, so a longer name that contains it does not count.
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find("\"" + key + "\"") != std::string::npos; });
  };
  EXPECT_EQ(mentions("DarkPoints"), 1);  // once, not once per read
  EXPECT_EQ(mentions("volume"), 4);      // read as text, replaced, read as an integer, replaced

  PreferenceStore& again = Reopen();
  EXPECT_EQ(again.GetInteger("DarkPoints"), 510);
  EXPECT_EQ(again.GetInteger("volume"), 1);
}

TEST_F(PreferenceStoreTest, DeleteAllIsWrittenToo) {
  PreferenceStore& prefs = Reopen();
  prefs.SetInteger("a", 1);
  prefs.Clear();
  EXPECT_FALSE(prefs.Contains("a"));
  // A clear kept in memory alone would bring "a" back here. The file itself stays, with no entries
  // in it.
  PreferenceStore& again = Reopen();
  EXPECT_TRUE(again.All().empty());
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(PreferenceStoreTest, TheFolderIsCreatedWhenItIsOpened) {
  // Two missing levels, so opening has to create the parent as well. The folder is checked before
  // the first value is set.
  const fs::path dir = root / "new" / "data";
  PreferenceStore& prefs = Reopen(dir);
  EXPECT_TRUE(fs::is_directory(dir));
  prefs.SetInteger("a", 1);
  EXPECT_TRUE(fs::is_regular_file(dir / PreferenceStore::kFileName));
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PreferenceStoreTest, AnEmptyFolderNameKeepsTheStoreInMemory) {
  // An empty folder name joined carelessly with the file name would point into the working
  // directory or the root of the disk. The working directory may already hold such a file, so the
  // test compares before and after.
  const fs::path here = fs::current_path() / PreferenceStore::kFileName;
  const bool existedHere = fs::exists(here);
  eg::PersistentData memory({}, &log);
  PreferenceStore prefs;
  prefs.Open(memory, &log);
  prefs.SetText("a", "x");
  prefs.SetInteger("b", 2);
  EXPECT_EQ(prefs.GetText("a"), "x");
  EXPECT_EQ(prefs.GetInteger("b"), 2);
  EXPECT_EQ(fs::exists(here), existedHere);
  EXPECT_FALSE(fs::exists(fs::path("/") / PreferenceStore::kFileName));
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PreferenceStoreTest, AFileWrittenByHandWithWindowsLineEndsAndBlankLinesIsRead) {
  // The \\t inside Ada\\tL. is a backslash and a t in the file and reads as a tab, while the plain
  // \t separates fields. The \r of each line end must not end up in a value, and the blank line is
  // skipped.
  Put(file,
      std::string(PreferenceStore::kHeader) + "\r\ns\tname\tAda\\tL.\r\n\r\ni\tlevel\t-3\r\n");
  PreferenceStore& prefs = Reopen();
  EXPECT_EQ(prefs.GetText("name"), "Ada\tL.");
  EXPECT_EQ(prefs.GetInteger("level"), -3);
  EXPECT_TRUE(prefs.SetAsidePath().empty());
}

// Each line on its own: the good ones are kept, the file as it was is
// copied aside first, and one line names the bad lines.
TEST_F(PreferenceStoreTest, ABadLineIsLeftOutAndTheFileIsCopiedAsideFirst) {
  const std::string header = std::string(PreferenceStore::kHeader) + "\n";
  const std::string good = "i\tDarkPoints\t500\ns\tSkin\tTrue\n";
  // Each case breaks one rule: too few or too many fields, an unknown type letter, a bad escape in
  // value or key, a number that is not whole or does not fit. 2147483648 and -2147483649 are each
  // one past the 32-bit range. The last case needs its length of 11 because of the NUL inside.
  const std::string cases[] = {
      "s\tkey\n",
      "s\tkey\tvalue\textra\n",
      "x\tkey\tvalue\n",
      "s\tkey\tbad \\q escape\n",
      "s\tkey\tends in a backslash\\\n",
      "s\tkey\tshort \\x4\n",
      "s\tkey\tnot hex \\xZZ\n",
      "s\tbad\\key\tvalue\n",
      "i\tkey\t2147483648\n",
      "i\tkey\t-2147483649\n",
      "i\tkey\t12abc\n",
      "i\tkey\t\n",
      "i\tkey\t1.5\n",
      "i\tkey\t+-5\n",
      std::string("\xff\xfe\0 binary\n", 11),
  };
  for (const std::string& bad : cases) {
    const std::string contents = header + "i\tDarkPoints\t500\n" + bad + "s\tSkin\tTrue\n";
    SCOPED_TRACE(::testing::PrintToString(contents));
    StartFrom(contents);
    // The log still holds the lines of earlier cases.
    const size_t mark = log.Count();

    PreferenceStore& prefs = Reopen();
    const auto lines = log.Since(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("line 3"), std::string::npos) << lines[0];
    const std::string aside = file.string() + ".unreadable-1";
    EXPECT_EQ(prefs.SetAsidePath(), aside);
    EXPECT_EQ(Read(aside), contents);
    EXPECT_EQ(prefs.GetInteger("DarkPoints"), 500);
    EXPECT_EQ(prefs.GetText("Skin"), "True");
    EXPECT_FALSE(prefs.Contains("key"));

    // This writes the preferences file anew; the copy aside has to keep the old bytes, bad line
    // included.
    prefs.SetInteger("fresh", 1);
    PreferenceStore& again = Reopen();
    EXPECT_EQ(again.GetInteger("fresh"), 1);
    EXPECT_EQ(again.GetInteger("DarkPoints"), 500);
    EXPECT_EQ(Read(aside), contents);
  }
}

// What a hand editor leaves behind is no fault at all.
TEST_F(PreferenceStoreTest, AByteOrderMarkTrailingBlanksAndAPlusSignAreRead) {
  // The mark comes before the header and a blank and a tab after it, yet the header is still
  // recognised. A single plus is accepted, unlike the "+-5" of the bad lines.
  Put(file, "\xEF\xBB\xBF" + std::string(PreferenceStore::kHeader) + " \t\ni\tDarkPoints\t+5\n");
  PreferenceStore& prefs = Reopen();
  EXPECT_EQ(prefs.GetInteger("DarkPoints"), 5);
  EXPECT_TRUE(prefs.SetAsidePath().empty());
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PreferenceStoreTest, AFileWithoutTheHeaderIsCopiedAsideAndItsLinesStillRead) {
  // An empty file counts as one without the header too. The third case has a first line with
  // another number, and its DarkPoints line is still read as 7; the other two hold no entry and
  // give 0.
  for (const std::string& contents : {std::string("garbage"), std::string(""),
                                     std::string("EndlessGambitPrefs 2\ni\tDarkPoints\t7\n")}) {
    SCOPED_TRACE(::testing::PrintToString(contents));
    StartFrom(contents);
    const size_t mark = log.Count();
    PreferenceStore& prefs = Reopen();
    EXPECT_EQ(log.Since(mark).size(), 1u);
    EXPECT_EQ(Read(prefs.SetAsidePath()), contents);
    EXPECT_EQ(prefs.GetInteger("DarkPoints"), contents.empty() || contents == "garbage" ? 0 : 7);
  }
}

TEST_F(PreferenceStoreTest, AFolderInPlaceOfTheFileIsKeptAsideToo) {
  fs::create_directory(file);
  std::ofstream(file / "inside") << "x";
  PreferenceStore& prefs = Reopen();
  EXPECT_EQ(log.Count(), 1u);
  EXPECT_TRUE(fs::exists(fs::path(prefs.SetAsidePath()) / "inside"));
  // Setting a value needs the file's name free again, so the folder must have been moved out of
  // the way, with what is inside it.
  prefs.SetInteger("a", 1);
  EXPECT_EQ(Reopen().GetInteger("a"), 1);
}

TEST_F(PreferenceStoreTest, ASecondUnreadableFileDoesNotOverwriteTheFirst) {
  Put(file, "first bad file");
  // Kept as a copy of the path, since the next Reopen replaces the store it came from.
  const std::string first = Reopen().SetAsidePath();
  Put(file, "second bad file");
  const std::string second = Reopen().SetAsidePath();
  EXPECT_EQ(first, file.string() + ".unreadable-1");
  EXPECT_EQ(second, file.string() + ".unreadable-2");
  EXPECT_EQ(Read(first), "first bad file");
  EXPECT_EQ(Read(second), "second bad file");
  EXPECT_EQ(log.Count(), 2u);
}

// A full disk: one line, the old file stays, the values stay for the run.
TEST_F(PreferenceStoreTest, AFailedWriteIsLoggedOnceAndTheValueStays) {
  Put(file, std::string(PreferenceStore::kHeader) + "\ni\ta\t0\n");
  const std::string before = Read(file);
  // The wrapper passes calls on to a real disk store until told to fail.
  auto store = std::make_shared<eg::test::FaultyFileStore>(
      std::make_shared<eg::DiskFileStore>(root.string()));
  eg::PersistentData faulty(root.string(), &log, eg::PersistentData::Writes::AtOnce, store);
  PreferenceStore prefs;
  prefs.Open(faulty, &log);
  // Switched on after Open, so that opening and reading the old file go through as usual.
  store->failWrites = true;
  prefs.SetInteger("a", 1);
  prefs.SetText("b", "x");
  prefs.SetText("b", "y");
  // Three setters fail to write, with one line between them.
  EXPECT_EQ(log.Count(), 1u);
  EXPECT_EQ(prefs.GetInteger("a"), 1);
  EXPECT_EQ(prefs.GetText("b"), "y");
  EXPECT_EQ(Read(file), before);
}

// 5,000 changes in one frame are one write, not 5,000.
TEST_F(PreferenceStoreTest, ManyChangesInAFrameAreOneWrite) {
  auto store = std::make_shared<eg::test::FaultyFileStore>(
      std::make_shared<eg::DiskFileStore>(root.string()));
  eg::PersistentData frameFiles(root.string(), &log, eg::PersistentData::Writes::AtFrameEnd, store);
  PreferenceStore prefs;
  prefs.Open(frameFiles, &log);
  for (int i = 0; i < 5000; ++i) prefs.SetInteger("DarkPoints", i);
  // With AtFrameEnd the setters change memory alone; EndFrame then writes once, with the last
  // value, 4999.
  EXPECT_EQ(store->replaces, 0);
  frameFiles.EndFrame();
  EXPECT_EQ(store->replaces, 1);
  EXPECT_NE(Read(file).find("DarkPoints\t4999"), std::string::npos);
}

}  // namespace
