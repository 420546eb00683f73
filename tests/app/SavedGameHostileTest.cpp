// The saved game's names taken by what is no file, and files no reader
// should take: the checkpoint and everything else is still saved, nothing
// is taken for missing, and nothing is lost, at this start or the next.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/HeadlessProcess.h"
#include "engine/PersistentData.h"
#include "support/Files.h"
#include "support/Dumps.h"
#include "support/SavedGameText.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using test::json;

std::optional<json> LastDump(const HeadlessProcess::Result& run) {
  const auto lines = run.Lines();
  return lines.empty() ? std::nullopt : test::ReadJson(lines.back());
}

std::vector<std::string> LogOf(const json& dump) {
  std::vector<std::string> lines;
  for (const json& line : dump.at("log")) {
    const std::string text = line.get<std::string>();
    if (!text.starts_with("FullAd: ") && !text.starts_with("RewardAd: ")) lines.push_back(text);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// The preferences file on the disk, as "key value" lines.
std::string PrefsOnDisk(const fs::path& dir) { return test::ReadText(dir / "preferences.txt"); }

constexpr const char* kResume = "load Game\nframes 1\ndump\n";

// A folder named like one of the saved game's files, made before the game
// starts: the run's checkpoints, its dark points and its best score reach
// the disk, every later start resumes the last checkpoint with its file,
// and the folder is kept under another name.
TEST(SavedGameHostile, AFolderNamedLikeASavedGameFileStopsNoSaveAndLosesNoCheckpoint) {
  for (const char* name : {"LastGame.txt", "LastGame.txt.next-100", "LastGame.txt.unreadable-1"}) {
    SCOPED_TRACE(name);
    HeadlessProcess process;
    fs::create_directories(process.DataDir() / name / "inside");
    const auto run = process.Run(1,
                                 "load Game\nframes 1\nscore 1\nscore 150\n"
                                 "pref-int DarkPoints 77\nscore 250\nframes 1\n",
                                 false);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string prefs = PrefsOnDisk(process.DataDir());
    EXPECT_NE(prefs.find("i\tDarkPoints\t77\n"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("i\tLastScore\t200\n"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("i\tBestScore\t250\n"), std::string::npos) << prefs;
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      const auto again = process.Run(1, kResume, false);
      ASSERT_EQ(again.exitCode, 0) << again.err;
      const auto dump = LastDump(again);
      ASSERT_TRUE(dump);
      EXPECT_EQ(dump->at("score").get<int>(), 200) << Joined(LogOf(*dump));
      EXPECT_EQ(dump->at("prefs").at("LastScore").get<int>(), 200);
      EXPECT_EQ(dump->at("darkPoints").get<int>(), 77);
    }
    // The folder, whole, under a name of its own.
    bool kept = false;
    for (const auto& e : fs::directory_iterator(process.DataDir()))
      kept = kept || (e.is_directory() && fs::exists(e.path() / "inside"));
    EXPECT_TRUE(kept);
  }
}

// A broken saved game is kept aside under the first name nothing holds:
// not under a folder's, and the log says where it really went.
TEST(SavedGameHostile, ABrokenFileIsKeptAsideUnderANameNoFolderHolds) {
  HeadlessProcess process;
  fs::create_directories(process.DataDir() / "LastGame.txt.unreadable-1");
  std::ofstream(process.DataDir() / "preferences.txt")
      << "EndlessGambitPrefs 1\ni\tLastScore\t100\n";
  std::ofstream(process.DataDir() / "LastGame.txt") << "garbage\n";
  const auto run = process.Run(
      1, "load Game\nframes 1\ndump\nscore 1\nscore 150\npref-int DarkPoints 77\nframes 1\n",
      false);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto dump = LastDump(run);
  ASSERT_TRUE(dump);
  const std::string log = Joined(LogOf(*dump));
  EXPECT_NE(log.find("kept as \"LastGame.txt.unreadable-2\""), std::string::npos) << log;
  EXPECT_EQ(test::ReadText(process.DataDir() / "LastGame.txt.unreadable-2"), "garbage\n");
  EXPECT_NE(PrefsOnDisk(process.DataDir()).find("i\tDarkPoints\t77\n"), std::string::npos);
  const auto again = LastDump(process.Run(1, kResume, false));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->at("score").get<int>(), 100);
}

// A saved game no reader may take (too large, no file at all) is refused
// with why and kept aside, never taken for missing and written over.
TEST(SavedGameHostile, ASavedGameThatCannotBeReadIsKeptAsideWithWhy) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* why;
  };
  const Case cases[] = {
      {"a file over the limit",
       [](const fs::path& p) {
         std::ofstream(p) << std::string(PersistentData::kReadLimit + 1, '7');
       },
       "larger than 4194304 bytes"},
      {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, "not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "not a regular file"},
      {"a link to nothing", [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); },
       "a link to nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessProcess process;
    fs::create_directories(process.DataDir());
    std::ofstream(process.DataDir() / "preferences.txt")
        << "EndlessGambitPrefs 1\ni\tLastScore\t100\n";
    const fs::path file = process.DataDir() / "LastGame.txt";
    c.make(file);
    const auto before = fs::symlink_status(file).type();
    const auto run =
        process.Run(1, "load Game\nframes 1\ndump\nscore 1\nscore 150\nframes 1\n", false);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dump = test::ReadJson(run.Lines().at(0));
    ASSERT_TRUE(dump);
    const std::string log = Joined(LogOf(*dump));
    EXPECT_NE(log.find("Saved game \"LastGame.txt\" cannot be read (" + std::string(c.why) +
                       "); kept as \"LastGame.txt.unreadable-1\""),
              std::string::npos)
        << log;
    EXPECT_EQ(dump->at("score").get<int>(), 0);
    EXPECT_EQ(fs::symlink_status(process.DataDir() / "LastGame.txt.unreadable-1").type(), before);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)))
        << "the next checkpoint has the name";
    const auto again = LastDump(process.Run(1, kResume, false));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->at("score").get<int>(), 100);
  }
}

}  // namespace
}  // namespace eg
