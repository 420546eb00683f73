#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/FileStore.h"
#include "engine/FileWriter.h"
#include "engine/ReplayData.h"

namespace eg {

// One replay file on the shelf, as its list shows it.
struct KeptReplay {
  std::string name;
  size_t bytes = 0;
  int64_t startedAt = 0;
  uint64_t frames = 0;
  bool closed = false;
  bool crash = false;  // kept when the game stopped on a fault
  std::vector<ReplayRun> runs;
};

// The "replays" folder: one file a session of play, written whole each
// time through a FileWriter (on a worker in the window, so no frame waits
// for the disk), each write atomic, so a crash leaves the last one. It
// keeps the files that hold the last kKeptRuns runs and the best run, the
// last few crash replays, and within a bound on their total size.
class ReplayShelf {
 public:
  static constexpr size_t kKeptRuns = 10;
  static constexpr size_t kKeptCrashes = 3;
  static constexpr const char* kSuffix = ".egr";

  ReplayShelf(std::shared_ptr<FileStore> store, FileWriter::Mode mode, size_t mostBytes);
  ~ReplayShelf();

  // False, with why, when the folder cannot be written.
  bool Open(std::string& why);
  // Every replay file of the folder, oldest first, as far as it reads.
  // Only this app writes the folder: a file read once is known, but the
  // one being written (SetCurrent).
  std::vector<KeptReplay> List() const;
  void SetCurrent(const std::string& name) { current_ = name; }
  // The files the rule does not keep, of those listed (oldest first).
  static std::vector<std::string> Unkept(const std::vector<KeptReplay>& kept, size_t mostBytes);
  // Removes those, but never `current`.
  void Prune(const std::string& current);
  // Removes every replay file: their room is wanted for the progress.
  void GiveRoomBack();
  // A free name for a session that starts at unix time t (local time).
  std::string NameFor(int64_t t) const;
  void Put(const std::string& name, std::string bytes);
  void Flush();
  std::string Where(const std::string& name) const { return store_->Where(name); }
  std::optional<std::string> ReadFile(const std::string& name) const;
  size_t MostBytes() const { return mostBytes_; }

 private:
  KeptReplay Summary(const std::string& name) const;

  std::shared_ptr<FileStore> store_;
  FileWriter writer_;
  size_t mostBytes_;
  std::string current_;
  mutable std::map<std::string, KeptReplay> known_;
};

}  // namespace eg
