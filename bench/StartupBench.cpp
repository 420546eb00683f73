// Start to first frame in the window: the game is spawned with a small
// library preloaded that notes the time of its first present and ends it
// (bench/support/FirstPresent.cpp), under SDL's offscreen driver and
// software renderer with the dummy audio driver, so the time runs from the
// spawn (loading, fonts, art, sounds, the menu) to the first frame shown.
// EG_STARTUP_BINARY names another build of the game to time the same way.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// One start of the game; the milliseconds to its first present, or < 0.
double StartOnce(const std::string& binary, const std::string& window, const std::string& dataDir) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back("SDL_VIDEODRIVER=offscreen");
  env.push_back("SDL_AUDIODRIVER=dummy");
  env.push_back("SDL_RENDER_DRIVER=software");
  env.push_back(std::string("LD_PRELOAD=") + EG_FIRST_PRESENT_LIBRARY);
  // Frames enough for one to be shown (a window holds back a new scene until
  // its pictures are there); the first present ends the game.
  std::vector<std::string> args = {binary, "--window", window, "--frames", "36000", "--data-dir", dataDir};
  auto pointers = [](std::vector<std::string>& v) {
    std::vector<char*> p;
    for (std::string& s : v) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
  };
  std::vector<char*> argv = pointers(args);
  env.push_back("EG_SPAWNED_AT_NS=" + std::to_string(MonotonicNs()));
  std::vector<char*> envp = pointers(env);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const size_t at = text.find("first-present-ms ");
  return at == std::string::npos ? -1 : std::atof(text.c_str() + at + 17);
}

void StartToFirstFrame(benchmark::State& state) {
  const char* other = std::getenv("EG_STARTUP_BINARY");
  const std::string binary = other ? other : EG_GAME_BINARY;
  const std::string window = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "eg-startup-bench";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  StartOnce(binary, window, data.string());  // the first start also fills the file cache
  std::vector<double> times;
  for (auto _ : state) {
    const double ms = StartOnce(binary, window, data.string());
    if (ms < 0) {
      state.SkipWithError("the game did not present a frame");
      break;
    }
    times.push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
  std::filesystem::remove_all(data);
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["best_ms"] = times.front();
}
BENCHMARK(StartToFirstFrame)
    ->Args({449, 972})
    ->Args({1080, 2340})
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
