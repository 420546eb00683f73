// The cost of preference changes to the frame that makes them, on the disk
// of the build folder's machine: one frame with 5,000 changes, and the
// frame with a single change (the worst frame of a run used to be one).
//   AtOnce     every change written and synced at once (how it used to be)
//   AtFrameEnd one write when the frame ends, on the game's thread
//   OnWorker   one write handed to the writer thread when the frame ends
// Each iteration is one frame: the changes, then the frame's end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/PreferenceStore.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using Writes = PersistentData::Writes;

class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("eg-prefs-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_;
};

void ChangesInOneFrame(benchmark::State& state, Writes writes) {
  Folder folder;
  Log log;
  PersistentData files(folder.Path(), &log, writes);
  PreferenceStore prefs;
  prefs.Open(files, &log);
  for (int skin = 0; skin < 12; ++skin) prefs.SetText("Skin" + std::to_string(skin) + "_AVAILABLE", "True");
  files.Flush();
  const int changes = int(state.range(0));
  int32_t points = 0;
  for (auto _ : state) {
    for (int i = 0; i < changes; ++i) prefs.SetInteger("DarkPoints", ++points);
    files.EndFrame();
  }
  state.counters["changes"] = changes;
}

// 5,000 synced writes take many seconds: once is enough.
BENCHMARK_CAPTURE(ChangesInOneFrame, AtOnce, Writes::AtOnce)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ChangesInOneFrame, AtOnce, Writes::AtOnce)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ChangesInOneFrame, AtFrameEnd, Writes::AtFrameEnd)->Arg(1)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ChangesInOneFrame, OnWorker, Writes::OnWorker)->Arg(1)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
