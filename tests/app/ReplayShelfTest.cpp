// The replays folder: which files it keeps, and what a crash leaves in it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <filesystem>
#include <string>
#include <vector>

#include "app/PlayRules.h"
#include "app/ReplayCrashGuard.h"
#include "app/ReplayShelf.h"
#include "engine/MemoryFileStore.h"
#include "engine/ReplayEncoder.h"
#include "engine/ReplayReader.h"
#include "support/Files.h"
#include "support/ScratchFolder.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

// Each pair is a start time and a score, so {2, 900} becomes a run that began at 2 and scored 900.
// The crash flag comes from the name's prefix alone, and a session given no runs keeps the default
// startedAt.
KeptReplay Kept(std::string name, size_t bytes, std::vector<std::pair<int64_t, int32_t>> runs) {
  KeptReplay k;
  k.name = std::move(name);
  k.bytes = bytes;
  k.crash = k.name.rfind("crash-", 0) == 0;
  for (const auto& [at, score] : runs) k.runs.push_back({0, 1, score, at, 1});
  if (!k.runs.empty()) k.startedAt = k.runs.front().startedAt;
  return k;
}

// "s1" and "s3" … "s8" for ({1}, {3, 8}).
std::vector<std::string> Names(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<std::string> out;
  // Both ends of a range are included, so {3, 8} gives six names and {1, 1} gives one.
  for (const auto& [from, to] : ranges)
    for (int i = from; i <= to; ++i) out.push_back("s" + std::to_string(i));
  return out;
}

TEST(ReplayShelf, ItKeepsTheLastTenRunsTheBestAndTheLastCrashesWithinItsBound) {
  // Twelve sessions of one run each, oldest first; the second holds the best.
  std::vector<KeptReplay> twelve;
  // Run i starts at i and scores i, except that s2 scores 900. The best is thus outside the last
  // ten, s3 to s12, and can stay only for its score.
  for (int i = 1; i <= 12; ++i) twelve.push_back(Kept("s" + std::to_string(i), 100, {{i, i == 2 ? 900 : i}}));
  std::vector<KeptReplay> withEmpty = twelve;
  // The empty session goes between s5 and s6, so it is neither the oldest nor the newest and can
  // go only for having no run.
  withEmpty.insert(withEmpty.begin() + 5, Kept("empty", 10, {}));
  std::vector<KeptReplay> crashes = twelve;
  for (int i = 1; i <= 5; ++i) crashes.push_back(Kept("crash-" + std::to_string(i), 50, {}));
  // One session with many runs holds all ten of the last.
  std::vector<KeptReplay> oneLong = {Kept("old", 100, {{1, 5}}), Kept("long", 100, {})};
  // These are 18 runs of score 1, starting at 2 to 19. The last ten all lie in "long", while "old"
  // holds the best score, 5, so neither file may go.
  for (int i = 2; i < 20; ++i) oneLong[1].runs.push_back({0, 1, 1, i, 1});
  // With a bound of 500, s1 falls to the ten-run rule and leaves eleven files of 100 bytes. Taking
  // s3 to s8 brings 1100 down to exactly 500, which is within the bound: s2 and s9 to s12 stay.
  const struct {
    const char* name;
    std::vector<KeptReplay> kept;
    size_t bound;
    std::vector<std::string> unkept;
  } cases[] = {
      {"the oldest go but the best", twelve, 1 << 20, {"s1"}},
      {"a session without a run goes", withEmpty, 1 << 20, {"s1", "empty"}},
      {"three crashes stay", crashes, 1 << 20, {"s1", "crash-1", "crash-2"}},
      // Eleven kept files of 100 bytes in 500: the six oldest but the best go.
      {"the bound takes the oldest, the best last", twelve, 500, Names({{1, 1}, {3, 8}})},
      {"the best stays even when alone over the bound", twelve, 50, Names({{1, 1}, {3, 12}})},
      {"one session holds the last ten runs", oneLong, 1 << 20, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> unkept = ReplayShelf::Unkept(c.kept, c.bound);
    std::vector<std::string> expected = c.unkept;
    // The order of the answer is not tested. Both sides are sorted as text, where "s10" comes
    // before "s3", so the expected list needs the sort too.
    std::sort(unkept.begin(), unkept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unkept, expected) << c.name;
  }
}

TEST(ReplayShelf, ItListsWhatItWroteAndNamesASecondSessionOfTheSameSecondApart) {
  auto store = std::make_shared<MemoryFileStore>();
  ReplayShelf shelf(store, FileWriter::Mode::AtFrameEnd, 1 << 20);
  ReplayHeader h;
  h.rules = PlayRules::Id();
  h.ticksPerSecond = 10000;
  h.startedAt = 1798000000;
  ReplayEncoder encoder;
  for (int i = 0; i < 10; ++i) encoder.Frame(0.0167);
  // The run chunk tells of a run from frame 0, ten frames long, with score 42, begun a second
  // after the session. The end chunk is what lets the listing report the file as closed.
  const std::string bytes = ReplayEncoder::Start(h) + encoder.TakeChunk() +
                            ReplayEncoder::RunChunk({0, 10, 42, 1798000001, 0.167}) + ReplayEncoder::EndChunk(10);
  const std::string first = shelf.NameFor(h.startedAt);
  shelf.Put(first, bytes);
  // Asked before the Flush, so a name already put must count as taken even then. Nothing is put
  // under the second name, hence the single entry listed below.
  const std::string second = shelf.NameFor(h.startedAt);
  EXPECT_NE(first, second);
  EXPECT_EQ(second.substr(second.size() - 6), "-2.egr");
  shelf.Flush();
  // This goes straight into the store, past the shelf, and List must leave it out.
  store->Replace("notes.txt", "not a replay");
  const std::vector<KeptReplay> kept = shelf.List();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].name, first);
  EXPECT_EQ(kept[0].frames, 10u);
  EXPECT_TRUE(kept[0].closed);
  ASSERT_EQ(kept[0].runs.size(), 1u);
  EXPECT_EQ(kept[0].runs[0].score, 42);
}

TEST(ReplayCrashGuard, ItsNameIsTheDateInUtcAndTheProcess) {
  EXPECT_EQ(ReplayCrashGuard::NameFor(0, 7), "crash-1970-01-01-000000-7.egr");
  EXPECT_EQ(ReplayCrashGuard::NameFor(1798000000, 123), "crash-2026-12-23-042640-123.egr");
  // The leap day of a century year, which a wrong leap rule would turn into March 1.
  EXPECT_EQ(ReplayCrashGuard::NameFor(951782400, 1), "crash-2000-02-29-000000-1.egr");
}

// A child that stops on a fault leaves the replay it last published,
// whole, in the folder, and still dies of its fault.
TEST(ReplayCrashGuard, AProcessThatStopsOnAFaultKeepsTheReplaySoFar) {
  test::ScratchFolder folder("crash-guard");
  ReplayHeader h;
  h.rules = "r";
  h.ticksPerSecond = 10000;
  ReplayEncoder encoder;
  for (int i = 0; i < 5; ++i) encoder.Frame(0.0167);
  // There is no end chunk, as in a session cut short, and the reader must still accept it and
  // count its five frames.
  const std::string published = ReplayEncoder::Start(h) + encoder.TakeChunk();
  const struct {
    const char* name;
    int signal;
    void (*fault)();
  } cases[] = {
      {"an abort, as an assert stops", SIGABRT, [] { std::abort(); }},
      {"a segmentation fault", SIGSEGV, [] { raise(SIGSEGV); }},
      {"std::terminate", SIGABRT, [] { std::terminate(); }},
  };
  for (const auto& c : cases) {
    const fs::path dir = folder.Path() / std::to_string(c.signal) / c.name;
    fs::create_directories(dir);
    const pid_t child = fork();
    // The guard is installed only in the child, so the test process keeps its own signal handling.
    if (child == 0) {
      ReplayCrashGuard::Install(dir.string());
      ReplayCrashGuard::Publish(published);
      // A longer replay comes between two short ones, so any tail left of it would show in the
      // byte comparison below.
      ReplayCrashGuard::Publish(published + "a later replay, never published whole");
      ReplayCrashGuard::Publish(published);
      c.fault();
      // Reached only if the fault returns. Status 0 then fails the parent's check, and _exit skips
      // the exit handlers copied from the test process.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Of its fault, or of the sanitizers, which report it and then exit or abort.
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) << c.name;
    // A sanitizer may turn the segmentation fault into an abort, so SIGABRT passes for every case,
    // and any other signal must be the case's own.
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGABRT) {
      EXPECT_EQ(WTERMSIG(status), c.signal) << c.name;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u) << c.name;
    EXPECT_EQ(files[0].filename().string().rfind("crash-", 0), 0u);
    EXPECT_EQ(test::ReadText(files[0]), published) << c.name;
    std::string why;
    const std::optional<Replay> r = ReplayReader::Read(test::ReadText(files[0]), why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->frames, 5u);
  }
}

}  // namespace
}  // namespace eg
