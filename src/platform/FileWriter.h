#pragma once
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/FileStore.h"

namespace eg {

// Writes files to a FileStore coalesced: a change replaces any change of
// the same file that has not been written yet, so a frame that changes a
// file a thousand times writes it once. Commit hands the changes over,
// Flush waits until they are written. Until a change is written, Latest
// gives it, so the game reads what it wrote.
class FileWriter {
 public:
  enum class Mode {
    AtOnce,      // every change is written before Put or Remove returns
    AtFrameEnd,  // Commit writes on the caller's thread: reproducible to the byte
    OnWorker,    // Commit hands over to a thread of its own: the frame never waits
  };
  struct Failure {
    std::string name;
    std::string why;
  };
  // A file's latest text, or nothing for a removal.
  using Text = std::optional<std::string>;

  FileWriter(FileStore& store, Mode mode);
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  // Waits for what was committed; what never was is dropped.
  ~FileWriter();

  Mode GetMode() const { return mode_; }
  void Put(std::string_view name, std::string text);
  void Remove(std::string_view name);
  // The file's change that is not written yet, if there is one.
  std::optional<Text> Latest(std::string_view name) const;

  void Commit();
  void Flush();
  // From now on nothing is written; changes only wait, for reads.
  void Hold();
  // The writes that failed since the last call. A failed change stays the
  // latest one for reads, but is written again only when the file changes.
  std::vector<Failure> TakeFailures();

 private:
  enum class State { Waiting, Committed, Writing, Failed };
  struct Change {
    Text text;
    uint64_t version = 0;
    State state = State::Waiting;
  };
  struct Job {
    std::string name;
    Text text;
    uint64_t version;
  };

  void Record(std::string_view name, Text text);
  // Marks the committed changes as being written and returns them.
  std::vector<Job> TakeCommitted();
  void Write(const std::vector<Job>& jobs);
  bool Busy() const;
  void WorkerLoop();

  FileStore& store_;
  const Mode mode_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::map<std::string, Change, std::less<>> changes_;
  std::vector<Failure> failures_;
  uint64_t nextVersion_ = 1;
  bool stopping_ = false;
  bool held_ = false;
  std::thread worker_;
};

}  // namespace eg
