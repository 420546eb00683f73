// A session in the window (offscreen) is recorded as it plays, and played
// again headless gives the very same dumps; a seek gives the dump of
// playing to the same moment; a replay cut short plays to its cut and says
// so; one from other play rules, or one that goes its own way, is refused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ReplayGame.h"
#include "app/ReplaySeeker.h"
#include "app/StateDump.h"
#include "engine/Engine.h"
#include "engine/FileRead.h"
#include "engine/ReplayEncoder.h"
#include "engine/ReplayReader.h"
#include "support/ScratchFolder.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

// Drags (one queued behind a move), an item from the bar, the shop, the
// wheel, the focus lost and the pause window, a checkpoint, the opponent
// and the house ads' real-time countdown all along.
constexpr const char* kMix = R"(load Game
wait 0.5
click StartGameButton
wait 1.5
drag world 4 1 4 2
drag world 4 2 4 3
wait 0.2
dump
give WarmBoots_S 1
give Roll 1
wait 0.5
wheel spin
wait 6
dump
white-points 500
shop open
shop buy Gold
shop close
bar-drag 1 4 5
wait 1
focus lost
wait 0.5
focus gained
click ResumeButton
score 150
click SettingsMenuButton
wait 0.5
click ResumeButton
wait 2
dump
drag world 4 3 4 4 4
drag world 4 4 4 5 4
wait 8
dump
)";

struct Output {
  int code = -1;
  std::string out, err;
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

Output RunGame(const std::string& args) {
  static int n = 0;
  const fs::path err = fs::temp_directory_path() / ("eg-replay-err-" + std::to_string(getpid()) + "-" + std::to_string(++n));
  const std::string command = std::string(EG_BINARY) + " " + args + " 2>'" + err.string() + "'";
  Output o;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[65536];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) o.out.append(buffer, got);
    const int status = ::pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  o.err = FileRead::Of(err.string(), 1 << 20).text.value_or("");
  fs::remove(err);
  return o;
}

// The one session of the window, recorded in its data folder.
class WindowReplay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // No screen, no sound card, no GL driver (which leaks under the sanitizers).
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    folder_ = new test::ScratchFolder("window-replay");
    const fs::path script = folder_->Path() / "mix.txt";
    std::ofstream(script) << kMix;
    const fs::path data = folder_->Path() / "data";
    window_ = new Output(RunGame("--seed 11 --window 540x1170 --data-dir '" + data.string() + "' --script '" +
                             script.string() + "'"));
    for (const auto& entry : fs::directory_iterator(data / "replays"))
      if (entry.path().extension() == ".egr") file_ = new fs::path(entry.path());
  }
  static void TearDownTestSuite() {
    delete window_;
    delete file_;
    delete folder_;
  }

  void SetUp() override {
    ASSERT_EQ(window_->code, 0) << window_->err;
    ASSERT_NE(file_, nullptr) << "no replay in the data folder";
  }

  static std::shared_ptr<const Replay> Read() {
    std::string why;
    std::optional<Replay> r = ReplayReader::Read(*FileRead::Of(file_->string(), 1 << 24).text, why);
    EXPECT_TRUE(r) << why;
    return std::make_shared<const Replay>(r ? std::move(*r) : Replay{});
  }
  static std::string Bytes() { return *FileRead::Of(file_->string(), 1 << 24).text; }
  // The replay as written, with its header changed and its steps in one chunk.
  static fs::path Rewritten(const std::string& name, const ReplayHeader& header, const Replay& r) {
    std::string bytes = ReplayEncoder::Start(header);
    ReplayEncoder encoder;
    encoder.ticksPerSecond = header.ticksPerSecond;
    for (const ReplayStep& s : r.steps) {
      if (s.IsFrame())
        encoder.Frame(s.dt);
      else
        encoder.Event(r.events[s.event]);
    }
    bytes += encoder.TakeChunk() + ReplayEncoder::EndChunk(r.frames);
    const fs::path path = folder_->Path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  static test::ScratchFolder* folder_;
  static Output* window_;
  static fs::path* file_;
};

test::ScratchFolder* WindowReplay::folder_ = nullptr;
Output* WindowReplay::window_ = nullptr;
fs::path* WindowReplay::file_ = nullptr;

TEST_F(WindowReplay, PlayedAgainHeadlessItGivesTheSameDumpsToTheByte) {
  const std::vector<std::string> dumps = window_->Lines();
  ASSERT_EQ(dumps.size(), 4u);
  // The script did what it says: the wheel paid, the pause window held the
  // game, the checkpoint was written.
  EXPECT_EQ(dumps[1].find("\"prize\":null"), std::string::npos);
  EXPECT_NE(dumps[3].find("\"LastScore\":100"), std::string::npos);
  const std::shared_ptr<const Replay> replay = Read();
  EXPECT_TRUE(replay->closed);
  EXPECT_EQ(replay->header.source, "window");
  EXPECT_EQ(replay->header.screenWidth, 540);
  std::ostringstream out;
  ReplayGame game(replay, &out);
  while (game.Step()) {
  }
  EXPECT_EQ(game.Divergence(), "");
  EXPECT_GT(game.ChecksMet(), 3u);
  EXPECT_EQ(out.str(), window_->out);
  ASSERT_EQ(replay->runs.size(), 1u);
  EXPECT_EQ(replay->runs[0].score, 150);

  const Output again = RunGame("--headless --replay '" + file_->string() + "' --verify");
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.err, "");
  EXPECT_EQ(again.out.find(window_->out), 0u);
  EXPECT_NE(again.out.find("replay frames " + std::to_string(replay->frames) + " "), std::string::npos);
}

TEST_F(WindowReplay, ASeekGivesTheDumpOfPlayingToTheSameMoment) {
  const std::shared_ptr<const Replay> replay = Read();
  ReplaySeeker seeker(replay);
  seeker.SeekTo(replay->frames);
  const uint64_t moments[] = {replay->frames / 3, replay->frames * 2 / 3, 5, replay->frames / 2};
  for (uint64_t t : moments) {
    seeker.SeekTo(t);
    ASSERT_EQ(seeker.Current().Frame(), t);
    ReplayGame straight(replay);
    straight.RunTo(t);
    EXPECT_EQ(seeker.Current().Dump().Take(), straight.Dump().Take()) << "frame " << t;
  }
  EXPECT_GT(seeker.KeptGames(), 0u);
}

TEST_F(WindowReplay, AReplayCutShortPlaysToItsCutAndSaysSo) {
  const std::string bytes = Bytes();
  const fs::path cut = folder_->Path() / "cut.egr";
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() * 2 / 3);
  const Output o = RunGame("--headless --replay '" + cut.string() + "' --verify");
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.err.find("is cut short: it plays to frame "), std::string::npos) << o.err;
  const std::shared_ptr<const Replay> whole = Read();
  EXPECT_EQ(o.out.find("replay frames " + std::to_string(whole->frames) + " "), std::string::npos);
}

TEST_F(WindowReplay, OneFromOtherRulesOrThatGoesItsOwnWayIsRefused) {
  const std::shared_ptr<const Replay> replay = Read();
  ReplayHeader otherRules = replay->header;
  otherRules.rules = "0000000000000000";
  const Output refused = RunGame("--headless --replay '" + Rewritten("rules.egr", otherRules, *replay).string() + "'");
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("cannot be played: it was recorded by a build with other play rules"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1);

  ReplayHeader otherSeed = replay->header;
  otherSeed.seed = 12;
  const Output wrong = RunGame("--headless --replay '" + Rewritten("seed.egr", otherSeed, *replay).string() + "' --verify");
  EXPECT_EQ(wrong.code, 1);
  EXPECT_NE(wrong.err.find("does not play as recorded, at frame "), std::string::npos) << wrong.err;

  const Output same = RunGame("--headless --replay '" + Rewritten("same.egr", replay->header, *replay).string() + "' --verify");
  EXPECT_EQ(same.code, 0) << same.err;
}

// Two sessions leave two runs on the shelf; a third lists them in the
// menu, and its replay lists the same without a shelf of its own.
TEST_F(WindowReplay, TheMenusListOfKeptRunsPlaysAgainAsItWasShown) {
  test::ScratchFolder scratch("window-replay-list");
  const fs::path data = scratch.Path() / "data";
  const fs::path game = scratch.Path() / "game.txt", menu = scratch.Path() / "menu.txt";
  std::ofstream(game) << "load Game\nwait 0.5\nclick StartGameButton\nwait 1\nclick SettingsMenuButton\n"
                         "click QuitButton\nwait 0.5\n";
  std::ofstream(menu) << "wait 0.2\nclick ReplaysButton\nwait 0.2\ndump\nclick ReplaysCloseButton\ndump\n";
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(RunGame("--seed 1 --data-dir '" + data.string() + "' --script '" + game.string() + "'").code, 0);
  const Output listed = RunGame("--seed 1 --data-dir '" + data.string() + "' --script '" + menu.string() + "'");
  ASSERT_EQ(listed.code, 0) << listed.err;
  const std::vector<std::string> dumps = listed.Lines();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_NE(dumps[0].find("\"name\":\"ReplayRow2\",\"active\":true,\"visible\":true"), std::string::npos);
  EXPECT_EQ(dumps[0].find("\"name\":\"ReplayRow3\""), std::string::npos);
  EXPECT_NE(dumps[1].find("\"name\":\"ReplaysMenu\",\"active\":false"), std::string::npos);
  // The newest session's file: its name sorts last.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(data / "replays"))
    if (entry.path().extension() == ".egr") files.push_back(entry.path());
  ASSERT_EQ(files.size(), 3u);
  std::string why;
  std::optional<Replay> third;
  for (const fs::path& f : files)
    if (auto r = ReplayReader::Read(*FileRead::Of(f.string(), 1 << 24).text, why); r && r->runs.empty()) third = r;
  ASSERT_TRUE(third);
  std::ostringstream out;
  ReplayGame replay(std::make_shared<const Replay>(std::move(*third)), &out);
  while (replay.Step()) {
  }
  EXPECT_EQ(replay.Divergence(), "");
  EXPECT_EQ(out.str(), listed.out);
}

// A name of the folder that no file can take (a folder there) is refused
// in the replay as it was in the session, and said with the same words.
TEST_F(WindowReplay, ANameNoFileCanTakeIsRefusedAgainAlike) {
  test::ScratchFolder scratch("window-replay-blocked");
  const fs::path data = scratch.Path() / "data";
  fs::create_directories(data / "notes.txt");
  const fs::path script = scratch.Path() / "notes.txt";
  std::ofstream(script) << "wait 0.2\nfile-put notes.txt\nhello\nend-file\nwait 0.2\ndump\n";
  const Output window = RunGame("--seed 1 --data-dir '" + data.string() + "' --script '" + script.string() + "'");
  ASSERT_EQ(window.code, 0) << window.err;
  EXPECT_NE(window.out.find("could not write"), std::string::npos);
  fs::path file;
  for (const auto& entry : fs::directory_iterator(data / "replays"))
    if (entry.path().extension() == ".egr") file = entry.path();
  const Output again = RunGame("--headless --replay '" + file.string() + "' --verify");
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.out.find(window.out), 0u);
}

TEST_F(WindowReplay, ADamagedOrForeignFileGetsOneClearLine) {
  const fs::path png = folder_->Path() / "not.egr";
  std::ofstream(png, std::ios::binary) << "\x89PNG\r\n";
  const std::string cases[] = {png.string(), (folder_->Path() / "missing.egr").string(),
                               folder_->Path().string()};
  for (const std::string& path : cases) {
    const Output o = RunGame("--headless --replay '" + path + "' --verify");
    EXPECT_EQ(o.code, 1) << path;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_EQ(o.err.rfind("endless-gambit: ", 0), 0u) << o.err;
  }
}

}  // namespace
}  // namespace eg
