#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/HeadlessProcess.h"
#include "support/Dumps.h"
#include "support/Files.h"
#include "support/SavedGameText.h"

extern char** environ;

namespace eg {
namespace {

namespace fs = std::filesystem;
using test::json;

// Kill rounds: EG_KILL_ROUNDS, or a few for an ordinary test run (CI asks
// for hundreds).
int Rounds() {
  const char* v = std::getenv("EG_KILL_ROUNDS");
  return v ? std::max(1, std::atoi(v)) : 30;
}

// Checkpoint after checkpoint, each with the white points one below it, so
// that any resumed run shows by itself whether its file and its checkpoint
// belong together: whitePoints + 1 == score.
std::string CheckpointLoop(int cycles) {
  std::string script = "load Game\nframes 1\n";
  for (int c = 0; c < cycles; ++c) {
    for (int k = 1; k <= 24; ++k) {
      const std::string below = std::to_string(k * 100 - 1);
      script += "white-points " + below + "\nscore " + below + "\n";
    }
    script += "score 0\nscore 1\n";  // the run is won and starts again, from 100
  }
  return script;
}

// The binary, run without a shell so that the kill reaches the game itself.
class GameProcess {
 public:
  GameProcess(const fs::path& dataDir, const fs::path& script) {
    std::vector<std::string> args{EG_BINARY,    "--headless",     "--seed",   "1",
                                  "--data-dir", dataDir.string(), "--script", script.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, EG_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  // True when the kill came before the game ended by itself.
  bool KillNow() {
    const bool killed = ::kill(pid_, SIGKILL) == 0;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return killed && WIFSIGNALED(status);
  }
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// A folder in the way of one of the loop's checkpoints, and where the
// starts keep such folders.
constexpr const char* kBlocker = "LastGame.txt.next-1200";
constexpr const char* kKeptAside = "LastGame.txt.unreadable-";

// A start after the kill: it must resume a checkpoint whole, with nothing
// logged about the saved game and nothing left over in the folder (but a
// blocker kept aside, which the start says). The checkpoint it resumes.
int ExpectAWholeCheckpoint(HeadlessProcess& process, const std::string& when) {
  const auto run = process.Run(1, "load Game\nframes 1\ndump\n", false);
  EXPECT_EQ(run.exitCode, 0) << when << ": " << run.err;
  const auto dump = run.Lines().empty() ? std::nullopt : test::ReadJson(run.Lines().at(0));
  EXPECT_TRUE(dump) << when;
  if (!dump) return 0;
  const int score = dump->at("score").get<int>();
  EXPECT_GE(score, 100) << when << ": the run did not resume";
  EXPECT_EQ(score % 100, 0) << when;
  EXPECT_EQ(dump->at("whitePoints").get<int>() + 1, score)
      << when << ": a file of another checkpoint";
  const std::string blockerKept = "Saved game \"" + std::string(kBlocker) + "\" cannot be read";
  for (const json& line : dump->at("log")) {  // the ad controller's lines aside
    const std::string text = line.get<std::string>();
    EXPECT_TRUE(text.starts_with("FullAd: ") || text.starts_with("RewardAd: ") ||
                text.starts_with(blockerKept))
        << when << ": " << text;
  }
  std::vector<std::string> names = test::DataFileNames(process.DataDir());
  std::erase_if(names, [&](const std::string& n) {
    return n == kBlocker || (n.starts_with(kKeptAside) && fs::is_directory(process.DataDir() / n));
  });
  EXPECT_EQ(names, (std::vector<std::string>{"LastGame.txt", "preferences.txt"})) << when;
  return score;
}

void StageCheckpoint100(HeadlessProcess& process) {
  test::SavedGameText text;
  text.whitePoints = 99;
  const auto run = process.Run(1, "prefs-clear\npref-int LastScore 100\n" + text.FilePut());
  ASSERT_EQ(run.exitCode, 0) << run.err;
}

// A crash at each moment of a checkpoint's write: before the new checkpoint
// is stored the old one resumes, after it the new one.
TEST(CheckpointKill, ACrashAtEachMomentOfAWriteResumesTheOldOrTheNewCheckpoint) {
  struct Case {
    const char* stage;
    int resumed;
  };
  for (const Case& c : {Case{"opened", 100}, Case{"half", 100}, Case{"synced", 100},
                        Case{"renamed", 100}, Case{"moving", 200}}) {
    SCOPED_TRACE(c.stage);
    HeadlessProcess process;
    StageCheckpoint100(process);
    const auto crashed =
        process.Run(1,
                    // The checkpoint's files are written when its frame ends.
                    std::string("load Game\nframes 1\ncrash-in-write LastGame.txt ") + c.stage +
                        "\nwhite-points 199\nscore 199\nframes 1\ndump\n",
                    false);
    EXPECT_EQ(crashed.exitCode, 128 + SIGKILL) << "killed (as the shell reports it), not ended";
    EXPECT_TRUE(crashed.out.empty()) << "nothing after the crash ran";
    ExpectAWholeCheckpoint(process, c.stage);
    const auto again = process.Run(1, "load Game\nframes 1\ndump\n", false);
    const auto dump = test::ReadJson(again.Lines().at(0));
    ASSERT_TRUE(dump);
    EXPECT_EQ(dump->at("score").get<int>(), c.resumed);
  }
}

// The game killed at random moments while it writes checkpoint after
// checkpoint; every start afterwards resumes one of them whole. With
// blocked, a folder takes the name of one checkpoint's staged file now and
// then, before the game starts or while it runs: that checkpoint is lost,
// never the others, and a run left alone ends on its last checkpoint.
void KillAtRandomMoments(bool blocked) {
  HeadlessProcess process;
  StageCheckpoint100(process);
  const fs::path script = process.DataDir().parent_path() / "checkpoints.txt";
  std::ofstream(script) << CheckpointLoop(3);
  // Unless the game's own staged file has the name just now.
  const auto block = [&] {
    std::error_code ec;
    fs::create_directories(process.DataDir() / kBlocker, ec);
  };
  // How long the loop takes when nothing stops it; the kills fall within.
  long span = 0;
  for (int i = 0; i < 3; ++i) {
    if (blocked) block();
    const auto start = std::chrono::steady_clock::now();
    GameProcess whole(process.DataDir(), script);
    ASSERT_TRUE(whole.Started());
    ASSERT_EQ(whole.Wait(), 0);
    const long took = long(std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count());
    span = i == 0 ? took : std::min(span, took);
    EXPECT_EQ(ExpectAWholeCheckpoint(process, "after a whole run"), 2400) << "the last checkpoint";
  }

  std::mt19937 random(20240607);
  int killedMidRun = 0;
  const int rounds = Rounds();
  for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
    const bool early = random() % 2;
    if (blocked && early) block();
    GameProcess game(process.DataDir(), script);
    ASSERT_TRUE(game.Started());
    const long wait = std::uniform_int_distribution<long>(0, span)(random);
    if (blocked && !early) {
      std::this_thread::sleep_for(std::chrono::microseconds(wait / 2));
      block();
      std::this_thread::sleep_for(std::chrono::microseconds(wait - wait / 2));
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(wait));
    }
    const bool killed = game.KillNow();
    killedMidRun += killed;
    if (!killed) span = span * 9 / 10;  // it ran faster than when it was measured
    ExpectAWholeCheckpoint(process, "round " + std::to_string(round));
  }
  if (!::testing::Test::HasFailure()) {
    EXPECT_GT(killedMidRun, rounds / 2) << "the kills came too late to land in the writes";
  }
}

TEST(CheckpointKill, KilledAtRandomMomentsItAlwaysResumesAWholeCheckpoint) {
  KillAtRandomMoments(false);
}

TEST(CheckpointKill, WithAFolderInTheWayOfACheckpointItStillResumesAWholeOne) {
  KillAtRandomMoments(true);
}

}  // namespace
}  // namespace eg
