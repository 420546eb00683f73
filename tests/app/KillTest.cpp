// The game killed with SIGKILL at random moments while it writes its data
// folder: afterwards every file is its old or a new complete version, the
// game starts on the folder, and no temporary file is left once it has.
//
// EG_KILL_TRIALS sets the number of trials (a few dozen by default; CI and
// scripts/kill-test run hundreds or thousands), EG_KILL_SEED the first seed.
// Half the trials run the window (offscreen), whose writes go through the
// worker thread, when the binary has one; the others run headless, where
// they happen at the end of the frame. In every other trial a folder holds
// the name of a data file the run writes now and then: those writes are
// lost, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "flow/SavedGameFile.h"
#include "engine/DiskFileStore.h"
#include "engine/Log.h"
#include "engine/MemoryFileStore.h"
#include "engine/PersistentData.h"
#include "engine/PreferenceStore.h"
#include "engine/ReplayReader.h"
#include "support/ChildProcess.h"
#include "support/Files.h"

namespace eg {
namespace {

constexpr const char* kReplayFolder = "replays";


namespace fs = std::filesystem;
using test::ReadText;
using test::ChildProcess;

// One preference change a frame; the window runs its frames faster than
// the headless runner syncs its writes, so it gets more.
constexpr int kHeadlessWrites = 300;
constexpr int kWindowWrites = 1500;
constexpr int kMostWrites = kWindowWrites;
// A data file the run writes every so often, which a folder may block.
constexpr const char* kBlockedName = "notes.txt";
constexpr int kNotesEvery = 25;

long Setting(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// The old version every trial starts from: what a player has, with a key
// that sorts last, so a file cut short anywhere loses or changes it.
const std::map<std::string, PreferenceStore::Value>& OldValues() {
  static const auto values = [] {
    std::map<std::string, PreferenceStore::Value> v = {
        {"AdsEnabled", std::string("True")}, {"BackgroundAudio", std::string("False")},
        {"ClassicPieces", std::string("True")}, {"DarkPoints", int32_t(1234)},
        {"LastScore", int32_t(0)}, {"zzz-Sentinel", int32_t(424242)}};
    for (int i = 0; i < 30; ++i)
      v["Skin" + std::to_string(i) + "_AVAILABLE"] = std::string(i % 2 ? "True" : "False");
    return v;
  }();
  return values;
}

// The file text of a set of values, exactly as the game writes it.
std::string Serialized(const std::map<std::string, PreferenceStore::Value>& values) {
  auto memory = std::make_shared<MemoryFileStore>();
  {
    Log log;
    PersistentData files({}, &log, PersistentData::Writes::AtOnce, memory);
    PreferenceStore prefs;
    prefs.Open(files, &log);
    for (const auto& [key, value] : values) {
      if (const auto* text = std::get_if<std::string>(&value))
        prefs.SetText(key, *text);
      else
        prefs.SetInteger(key, std::get<int32_t>(value));
    }
  }
  return *memory->Read(PreferenceStore::kFileName, PersistentData::kReadLimit).text;
}

// The values a complete file holds, or nothing for a file that is not one:
// one that does not read cleanly, or is not what the game would write for
// what it holds (a file cut at a line end reads, but is shorter).
std::optional<std::map<std::string, PreferenceStore::Value>> CompleteFile(const std::string& text) {
  auto memory = std::make_shared<MemoryFileStore>();
  memory->Replace(PreferenceStore::kFileName, text);
  Log log;
  PersistentData files({}, &log, PersistentData::Writes::AtOnce, memory);
  PreferenceStore prefs;
  prefs.Open(files, &log);
  if (log.Count() != 0 || Serialized(prefs.All()) != text) return std::nullopt;
  return prefs.All();
}

// A new version: the old one with what a run changes, and nothing lost.
bool IsNewVersion(const std::map<std::string, PreferenceStore::Value>& values) {
  static const std::set<std::string> changed = {"Counter", "DarkPoints", "LastScore"};
  for (const auto& [key, value] : OldValues())
    if (!changed.contains(key) && (!values.contains(key) || values.at(key) != value)) return false;
  for (const auto& [key, value] : values) {
    if (!OldValues().contains(key) && key != "Counter") return false;
    if (changed.contains(key) && !std::holds_alternative<int32_t>(value)) return false;
  }
  const auto counter = values.find("Counter");
  if (counter == values.end()) return true;
  const int32_t n = std::get<int32_t>(counter->second);
  return n >= 0 && n < kMostWrites;
}

struct Figures {
  int trials = 0;
  int killedWhileRunning = 0;
  int temporariesAfterKill = 0;  // the kill caught a write in the middle
  int oldVersions = 0;
  int newVersions = 0;
  int filesChecked = 0;
  std::vector<std::string> faults;
};

class KillTrials {
 public:
  KillTrials(fs::path root, bool window) : root_(std::move(root)), window_(window) {
    fs::create_directories(root_);
    std::string script;
    for (int i = 0; i < Writes(); ++i) {
      if (i % kNotesEvery == 0)
        script += std::string("file-put ") + kBlockedName + "\nnote\nend-file\n";
      script += "pref-int Counter " + std::to_string(i) + "\nframes 1\n";
    }
    std::ofstream(root_ / "writes.txt") << script;
  }
  int Writes() const { return window_ ? kWindowWrites : kHeadlessWrites; }

  // With writes false, only the start and one frame.
  std::vector<std::string> GameArgs(const fs::path& data, uint64_t seed, bool writes = true) const {
    std::vector<std::string> args = {EG_BINARY, "--autoplay", "--seed", std::to_string(seed),
                                     "--data-dir", data.string()};
    if (writes)
      args.insert(args.end(), {"--script", (root_ / "writes.txt").string()});
    else
      args.insert(args.end(), {"--frames", "1"});
    if (window_) {
      args.insert(args.end(), {"--window", "135x292"});
    } else {
      args.push_back("--headless");
    }
    return args;
  }

  ChildProcess::Options Environment(const fs::path& err) const {
    ChildProcess::Options options;
    options.environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                           "SDL_RENDER_DRIVER=software"};
    options.err = err;
    return options;
  }

  void Prepare(const fs::path& data, bool blocked) const {
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / PreferenceStore::kFileName, std::ios::binary) << Serialized(OldValues());
    if (blocked) fs::create_directories(data / kBlockedName / "inside");
  }

  // Runs left alone: how long the start takes and a whole run, to kill
  // mostly while it writes. False when it does not run here (no display
  // driver, no fonts). A whole run, blocked file or not, leaves its last
  // change in the preferences.
  bool Measure(std::vector<std::string>& faults) {
    const fs::path data = root_ / "measure";
    for (bool writes : {false, true}) {
      Prepare(data, false);
      const auto start = std::chrono::steady_clock::now();
      if (test::RunToEnd(GameArgs(data, 1, writes), Environment(root_ / "measure.err")) != 0)
        return false;
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      (writes ? runSeconds_ : startSeconds_) = took;
    }
    for (bool blocked : {false, true}) {
      Prepare(data, blocked);
      if (test::RunToEnd(GameArgs(data, 1), Environment(root_ / "measure.err")) != 0) return false;
      const auto values = CompleteFile(ReadText(data / PreferenceStore::kFileName));
      const auto counter = values ? values->find("Counter") : decltype(values->find("")){};
      if (!values || counter == values->end() ||
          counter->second != PreferenceStore::Value(Writes() - 1))
        faults.push_back(std::string("a run left alone") + (blocked ? " with a blocked file" : "") +
                         " did not save its last change");
    }
    return true;
  }

  void Trial(uint64_t seed, Figures& figures, std::mutex& lock) const {
    const fs::path data = root_ / ("trial-" + std::to_string(seed));
    const bool blocked = seed % 2;
    Prepare(data, blocked);
    std::mt19937_64 random(seed);
    // Some kills during the start, most while it writes, a few after the end.
    const double killAt =
        std::uniform_real_distribution<double>(startSeconds_ * 0.7, runSeconds_ * 1.1)(random);
    int code = 0;
    ChildProcess game(GameArgs(data, seed), Environment(data.string() + ".err"));
    const bool ended = game.WaitFor(killAt, code);
    if (!ended) {
      game.Kill();
      game.Wait();
    }
    std::vector<std::string> faults;
    const bool temporary = HasTemporary(data);
    CheckFiles(data, "after the kill", faults, figures, lock);
    Restart(data, faults);
    if (HasTemporary(data)) faults.push_back("temporary files stay after a start");
    CheckFiles(data, "after a start", faults, figures, lock);
    if (blocked && !fs::exists(data / kBlockedName / "inside"))
      faults.push_back("the blocking folder is gone");
    fs::remove_all(data);
    std::lock_guard guard(lock);
    ++figures.trials;
    if (!ended) ++figures.killedWhileRunning;
    if (temporary) ++figures.temporariesAfterKill;
    for (const std::string& f : faults) figures.faults.push_back("seed " + std::to_string(seed) + ": " + f);
  }

 private:
  // What may be in the folder: the preferences, the lock, temporaries of
  // a killed write, the saved game with its staged file, should a run
  // reach a checkpoint (CheckpointKillTest checks those), and the window's
  // replays.
  static bool IsKnownFile(const std::string& name) {
    if (name == kReplayFolder) return true;
    const std::string staged = std::string(SavedGameFile::kFileName) + SavedGameFile::kNextSuffix;
    return name == PreferenceStore::kFileName || name == DiskFileStore::kLockFileName ||
           name == kBlockedName || DiskFileStore::IsTemporaryName(name) ||
           name == SavedGameFile::kFileName || name.starts_with(staged);
  }

  // A killed window's replay reads whole to the last chunk it wrote: every
  // write of it replaces the file at once.
  static void CheckReplays(const fs::path& folder, const std::string& when, std::vector<std::string>& faults) {
    if (!fs::exists(folder)) return;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name == DiskFileStore::kLockFileName || DiskFileStore::IsTemporaryName(name)) continue;
      std::string why;
      const std::optional<Replay> replay = ReplayReader::Read(ReadText(entry.path()), why);
      if (!replay || !replay->damage.empty())
        faults.push_back(when + ": the replay " + name + " does not read whole: " +
                         (replay ? replay->damage : why));
    }
  }

  static bool HasTemporary(const fs::path& data) {
    for (const auto& entry : fs::directory_iterator(data))
      if (DiskFileStore::IsTemporaryName(entry.path().filename().string())) return true;
    return false;
  }

  void CheckFiles(const fs::path& data, const std::string& when, std::vector<std::string>& faults,
                  Figures& figures, std::mutex& lock) const {
    const fs::path file = data / PreferenceStore::kFileName;
    if (!fs::exists(file)) {
      faults.push_back(when + ": " + PreferenceStore::kFileName + " is gone");
      return;
    }
    const std::string text = ReadText(file);
    const bool old = text == Serialized(OldValues());
    const auto values = old ? std::nullopt : CompleteFile(text);
    if (!old && !(values && IsNewVersion(*values)))
      faults.push_back(when + ": " + PreferenceStore::kFileName + " is neither the old nor a new version: " +
                       Log::Quote(text, 120));
    for (const auto& entry : fs::directory_iterator(data))
      if (!IsKnownFile(entry.path().filename().string()))
        faults.push_back(when + ": an unexpected file " + entry.path().filename().string());
    CheckReplays(data / kReplayFolder, when, faults);
    std::lock_guard guard(lock);
    ++figures.filesChecked;
    ++(old ? figures.oldVersions : figures.newVersions);
  }

  // The game starts on what the kill left, and says nothing is wrong.
  void Restart(const fs::path& data, std::vector<std::string>& faults) const {
    const fs::path err = data.string() + ".restart.err";
    ChildProcess::Options options = Environment(err);
    const int code = test::RunToEnd(
        {EG_BINARY, "--headless", "--data-dir", data.string(), "--frames", "2"}, options);
    const std::string said = ReadText(err);
    if (code != 0 || !said.empty())
      faults.push_back("the game did not start cleanly (exit " + std::to_string(code) + "): " + said);
  }

  fs::path root_;
  bool window_;
  double startSeconds_ = 0;
  double runSeconds_ = 0;
};

void RunTrials(bool window, long trials, uint64_t firstSeed, Figures& figures) {
  const fs::path root = fs::temp_directory_path() /
                        ("eg-kill-" + std::to_string(::getpid()) + (window ? "-window" : "-headless"));
  KillTrials kills(root, window);
  if (!kills.Measure(figures.faults)) {
    figures.faults.push_back(std::string("a run left alone fails") + (window ? " in the window" : ""));
    fs::remove_all(root);
    return;
  }
  std::mutex lock;
  std::atomic<long> next{0};
  std::vector<std::thread> threads;
  const long parallel = std::clamp(Setting("EG_JOBS", 6), 1L, 16L);
  for (long t = 0; t < parallel; ++t)
    threads.emplace_back([&] {
      for (long i; (i = next++) < trials;) kills.Trial(firstSeed + uint64_t(i), figures, lock);
    });
  for (auto& thread : threads) thread.join();
  fs::remove_all(root);
}

void Report(const char* mode, const Figures& f) {
  std::printf(
      "kill trials (%s): %d, killed while running %d, killed in the middle of a write %d; "
      "files checked %d: old %d, new %d, lost or broken %zu\n",
      mode, f.trials, f.killedWhileRunning, f.temporariesAfterKill, f.filesChecked, f.oldVersions,
      f.newVersions, f.faults.size());
  for (size_t i = 0; i < f.faults.size() && i < 10; ++i) ADD_FAILURE() << f.faults[i];
  EXPECT_TRUE(f.faults.empty());
}

TEST(KillTest, EveryFileIsTheOldOrANewCompleteVersionAndTheGameStarts) {
  const long trials = Setting("EG_KILL_TRIALS", 40);
  const uint64_t seed = uint64_t(Setting("EG_KILL_SEED", 1));
#ifdef EG_BINARY_HAS_WINDOW
  const long windowTrials = trials / 2;
#else
  const long windowTrials = 0;
#endif
  Figures headless, window;
  RunTrials(false, trials - windowTrials, seed, headless);
  Report("headless, writes at the frame's end", headless);
  if (windowTrials > 0) {
    RunTrials(true, windowTrials, seed + uint64_t(trials), window);
    Report("window, writes on the worker", window);
  }
  // Most kills must land while the game runs, or the trials test little.
  EXPECT_GT(headless.killedWhileRunning + window.killedWhileRunning, trials / 2);
}

}  // namespace
}  // namespace eg
