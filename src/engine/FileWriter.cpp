/*
 * Queues changes to a store's files and carries them out from the front of changes_, on the
 * caller's thread or on a worker. Put, Remove and Rename go through Add; Commit marks what waits
 * as committed, and DoCommitted takes committed changes one by one until none is left or the front
 * fails. mutex_ guards the queue and its counters, wake_ rouses the worker, and done_ rouses
 * callers waiting in Commit or Flush.
 */
#include "engine/FileWriter.h"

#include <set>
#include <utility>

namespace eg {

FileWriter::FileWriter(FileStore& store, Mode mode) : store_(store), mode_(mode) {
  if (mode_ == Mode::OnWorker) worker_ = std::thread([this] { WorkerLoop(); });
}

FileWriter::~FileWriter() {
  if (!worker_.joinable()) return;
  {
    // Set under mutex_ so the worker cannot miss it between testing its wait condition and going
    // to sleep, which would leave join waiting forever.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

namespace {
constexpr size_t kDroppedKept = 256;
}  // namespace

FileWriter::Id FileWriter::Put(std::string_view name, std::string text, FileStageProbe probe) {
  return Add({Kind::Put, std::string(name), {}, std::move(text), std::move(probe)});
}

FileWriter::Id FileWriter::Remove(std::string_view name) {
  return Add({Kind::Remove, std::string(name), {}, std::nullopt, {}});
}

FileWriter::Id FileWriter::Rename(std::string_view from, std::string_view to, std::string text,
                                  FileStageProbe probe) {
  return Add({Kind::Rename, std::string(to), std::string(from), std::move(text), std::move(probe)});
}

FileWriter::Id FileWriter::Add(Change change) {
  Id id = 0;
  {
    std::lock_guard lock(mutex_);
    id = change.first = change.last = ++lastId_;
    // Only over the change just before, and only one of the same file: no
    // other file's change moves across it, so the order of files holds.
    const bool underWay = frontUnderWay_ && changes_.size() == 1;
    // A front under way is already copied out and is popped when done, so text merged into it
    // would be lost unwritten.
    const bool merges = change.kind != Kind::Rename && !changes_.empty() && !underWay &&
                        changes_.back().kind != Kind::Rename && changes_.back().name == change.name;
    if (merges) {
      // Two Puts of one file numbered 5 and 6 leave one entry with first 5 and last 6, so
      // Outcome(5) waits for the merged write.
      change.first = changes_.back().first;
      changes_.back() = std::move(change);  // new work for the next commit, in its place
    } else {
      changes_.push_back(std::move(change));
    }
  }
  // Outside the lock's scope, because Commit locks mutex_ itself.
  if (mode_ == Mode::AtOnce) Commit();
  return id;
}

FileWriter::Id FileWriter::LastId() const {
  std::lock_guard lock(mutex_);
  return lastId_;
}

// The numbers in the line are those from its front's first on.
std::optional<bool> FileWriter::Outcome(Id id) const {
  std::lock_guard lock(mutex_);
  if (!changes_.empty() && changes_.front().first <= id) return std::nullopt;
  for (const auto& [first, last] : dropped_)
    if (first <= id && id <= last) return false;
  return true;
}

std::optional<FileWriter::Text> FileWriter::Latest(std::string_view name) const {
  std::lock_guard lock(mutex_);
  // Newest first: after a rename of a to b and then a Put of a, a has the Put's text; without that
  // Put it gives an empty Text, meaning gone.
  for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
    if (it->name == name) return it->text;
    if (it->kind == Kind::Rename && it->from == name) return Text();
  }
  return std::nullopt;
}

std::vector<std::string> FileWriter::Touched() const {
  std::lock_guard lock(mutex_);
  std::set<std::string> names;
  for (const Change& c : changes_) {
    names.insert(c.name);
    if (c.kind == Kind::Rename) names.insert(c.from);
  }
  return {names.begin(), names.end()};
}

void FileWriter::Commit() { Commit(false); }

void FileWriter::Commit(bool retry) {
  bool any = retry;
  {
    std::lock_guard lock(mutex_);
    if (held_) return;
    for (Change& c : changes_)
      if (!c.committed) c.committed = any = true;
    if (!any) return;
    ++commits_;
  }
  if (mode_ != Mode::OnWorker) return DoCommitted();
  wake_.notify_one();
  std::unique_lock lock(mutex_);
  // With 13 changes queued this waits for one to leave; the Busy test ends the wait when the front
  // has failed, since the queue then stops shrinking.
  done_.wait(lock, [this] { return changes_.size() <= kMostWaiting || !Busy(); });
}

void FileWriter::HandOver() { Commit(true); }

void FileWriter::Flush() {
  HandOver();
  if (mode_ != Mode::OnWorker) return;
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !Busy(); });
}

void FileWriter::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

std::vector<FileWriter::Failure> FileWriter::TakeFailures() {
  std::lock_guard lock(mutex_);
  return std::exchange(failures_, {});
}

// Call with mutex_ held. Testing the front is enough, as new changes join at the back uncommitted.
// A front that failed when commits_ was 4 is not busy until a commit raises it to 5.
bool FileWriter::Busy() const {
  if (changes_.empty() || !changes_.front().committed) return false;
  return !changes_.front().failed || failedAtCommit_ != commits_;
}

void FileWriter::DoCommitted() {
  for (;;) {
    Change change;
    {
      std::lock_guard lock(mutex_);
      if (!Busy()) return;
      // A copy: the game's thread may add changes behind it meanwhile.
      change = changes_.front();
      frontUnderWay_ = true;
    }
    // Runs without mutex_, so the game's thread can call Add and Latest while the store works.
    const FileStore::Problem why = Do(change);
    const bool lasting = why && Lasting(change);
    std::lock_guard lock(mutex_);
    frontUnderWay_ = false;
    if (lasting) {
      // Trying again would fail again, and hold back every other file.
      failures_.push_back({change.name, *why, change.from, true});
      dropped_.emplace_back(changes_.front().first, changes_.front().last);
      if (dropped_.size() > kDroppedKept) dropped_.pop_front();
      changes_.pop_front();
      done_.notify_all();
      continue;
    }
    if (why) {
      // First in line it stays: what comes after it may count on it.
      failures_.push_back({change.name, *why, change.from, false});
      changes_.front().failed = true;
      failedAtCommit_ = commits_;
      return;
    }
    changes_.pop_front();
    done_.notify_all();
  }
}

bool FileWriter::Lasting(const Change& change) const {
  return store_.Blocked(change.name) ||
         (change.kind == Kind::Rename && store_.Blocked(change.from));
}

FileStore::Problem FileWriter::Do(const Change& change) {
  switch (change.kind) {
    case Kind::Put:
      return store_.Replace(change.name, *change.text, change.probe);
    case Kind::Remove:
      return store_.Remove(change.name);
    case Kind::Rename:
      return store_.Rename(change.from, change.name, change.probe);
  }
  return std::nullopt;
}

void FileWriter::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || Busy(); });
    if (!Busy()) return;  // stopping, and everything committed is done or failed
    lock.unlock();
    DoCommitted();
    lock.lock();
    // DoCommitted returns on a failure without notifying, so this is what wakes a Flush waiting
    // behind a failed front.
    done_.notify_all();
  }
}

}  // namespace eg
