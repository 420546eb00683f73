#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/FileStore.h"

namespace eg {

// Writes, removals and renames of a FileStore's files, in the order they
// were asked for, each atomic. A change of a file replaces the change just
// before it when that was of the same file and is not yet under way, so a
// frame that changes a file a thousand times writes it once, and every
// state the disk can be in after a crash is one the calls passed through:
// a file written before another is on the disk before it. A change that
// fails (a full disk) stays first in line and is tried again at the next
// commit, and nothing after it is done before it: the disk keeps a state
// the calls passed through. A change that can never succeed (its name is
// taken by a folder, say: the store calls it Blocked) is dropped instead,
// and the others go on. Commit hands the changes over, HandOver also
// retries a failed one, Flush does that and waits until they are done or
// one fails. Until a change is done, Latest gives
// it, so the game reads what it wrote.
class FileWriter {
 public:
  enum class Mode {
    AtOnce,      // every change is done before the call returns
    AtFrameEnd,  // Commit does them on the caller's thread: reproducible to the byte
    OnWorker,    // Commit hands them to a thread of its own: the frame never waits
  };
  struct Failure {
    std::string name;
    std::string why;
    std::string from;      // a rename's old name
    bool lasting = false;  // it can never succeed, and was dropped
  };
  // While the worker is this many changes behind, a commit waits for it:
  // the disk is never far behind the game, even under a storm of renames
  // (which never merge).
  static constexpr size_t kMostWaiting = 12;
  // A file's latest text, or nothing for a file that is gone.
  using Text = std::optional<std::string>;

  FileWriter(FileStore& store, Mode mode);
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  // Waits for what was committed; what never was is dropped.
  ~FileWriter();

  // Every change is numbered in the order asked for; one that replaced
  // the change before it answers for that one too.
  using Id = uint64_t;

  Mode GetMode() const { return mode_; }
  Id Put(std::string_view name, std::string text, FileStageProbe probe = {});
  Id Remove(std::string_view name);
  // text is what `from` holds now, which `to` then holds.
  Id Rename(std::string_view from, std::string_view to, std::string text,
            FileStageProbe probe = {});
  // The number of the latest change asked for.
  Id LastId() const;
  // Nothing while the change waits; true once it is done, false when it
  // was dropped as one that can never succeed.
  std::optional<bool> Outcome(Id id) const;
  // The file as the changes not yet done leave it, if one of them touches it.
  std::optional<Text> Latest(std::string_view name) const;
  // The names those changes touch.
  std::vector<std::string> Touched() const;

  void Commit();
  // Commits, a failed change tried again, and does not wait.
  void HandOver();
  void Flush();
  // From now on nothing is done; changes only wait, for reads.
  void Hold();
  // The attempts that failed since the last call.
  std::vector<Failure> TakeFailures();

 private:
  enum class Kind { Put, Remove, Rename };
  struct Change {
    Kind kind;
    std::string name;  // the file, or the new name of a rename
    std::string from;  // a rename's old name
    Text text;         // what `name` holds after it
    FileStageProbe probe;
    bool committed = false;
    bool failed = false;  // tried, and waiting to be tried again
    Id first = 0;         // the first change it answers for
    Id last = 0;          // its own number
  };

  Id Add(Change change);
  // Something committed to do now: not a failed change that no commit
  // since asked to try again.
  bool Busy() const;
  // Does the committed changes at the front, in order, one at a time.
  void DoCommitted();
  FileStore::Problem Do(const Change& change);
  // A failed change that no retry can mend.
  bool Lasting(const Change& change) const;
  // retry: try a failed change again even when nothing new came.
  void Commit(bool retry);
  void WorkerLoop();

  FileStore& store_;
  const Mode mode_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Change> changes_;  // in order; only the front is ever under way
  std::vector<Failure> failures_;
  bool frontUnderWay_ = false;
  uint64_t commits_ = 0;         // commits that asked for work
  uint64_t failedAtCommit_ = 0;  // commits_ when the front last failed
  Id lastId_ = 0;
  std::deque<std::pair<Id, Id>> dropped_;  // the latest changes dropped, as ranges
  bool stopping_ = false;
  bool held_ = false;
  std::thread worker_;
};

}  // namespace eg
