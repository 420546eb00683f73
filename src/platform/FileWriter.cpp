/*
 * A change goes from Waiting to Committed to Writing, then leaves the map, or stays as Failed. One
 * mutex guards the map, the failures and the flags, and it is not held during the store's own
 * work, so the game can go on recording while the worker writes.
 */
#include "platform/FileWriter.h"

#include <utility>

namespace eg {

FileWriter::FileWriter(FileStore& store, Mode mode) : store_(store), mode_(mode) {
  if (mode_ == Mode::OnWorker) worker_ = std::thread([this] { WorkerLoop(); });
}

FileWriter::~FileWriter() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void FileWriter::Put(std::string_view name, std::string text) { Record(name, std::move(text)); }

void FileWriter::Remove(std::string_view name) { Record(name, std::nullopt); }

void FileWriter::Record(std::string_view name, Text text) {
  {
    std::lock_guard lock(mutex_);
    Change& change = changes_[std::string(name)];
    change.text = std::move(text);
    // The new version tells Write that a job taken earlier no longer carries the latest text.
    change.version = nextVersion_++;
    change.state = State::Waiting;
  }
  // Outside the block above, because Commit locks the same mutex.
  if (mode_ == Mode::AtOnce) Commit();
}

std::optional<FileWriter::Text> FileWriter::Latest(std::string_view name) const {
  std::lock_guard lock(mutex_);
  const auto it = changes_.find(name);
  if (it == changes_.end()) return std::nullopt;
  return it->second.text;
}

void FileWriter::Commit() {
  bool any = false;
  {
    std::lock_guard lock(mutex_);
    // Held changes stay Waiting, so Latest still finds them.
    if (held_) return;
    for (auto& [name, change] : changes_)
      if (change.state == State::Waiting) {
        change.state = State::Committed;
        any = true;
      }
  }
  if (!any) return;
  if (mode_ == Mode::OnWorker)
    wake_.notify_one();
  else
    Write(TakeCommitted());
}

void FileWriter::Flush() {
  Commit();
  if (mode_ != Mode::OnWorker) return;
  std::unique_lock lock(mutex_);
  // Write takes the lock for each job, so the wait must release it; the worker signals done_ after
  // each batch.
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

bool FileWriter::Busy() const {
  for (const auto& [name, change] : changes_)
    if (change.state == State::Committed || change.state == State::Writing) return true;
  return false;
}

std::vector<FileWriter::Job> FileWriter::TakeCommitted() {
  std::lock_guard lock(mutex_);
  std::vector<Job> jobs;
  for (auto& [name, change] : changes_)
    if (change.state == State::Committed) {
      change.state = State::Writing;
      jobs.push_back({name, change.text, change.version});
    }
  return jobs;
}

void FileWriter::Write(const std::vector<Job>& jobs) {
  for (const Job& job : jobs) {
    const FileStore::Problem why = job.text ? store_.Replace(job.name, *job.text) : store_.Remove(job.name);
    std::lock_guard lock(mutex_);
    const auto it = changes_.find(job.name);
    // A failure is reported even when a newer change has already replaced the one that failed.
    if (why) failures_.push_back({job.name, *why});
    // A newer change that came in meanwhile stays for the next write.
    if (it == changes_.end() || it->second.version != job.version) continue;
    if (why)
      it->second.state = State::Failed;
    else
      changes_.erase(it);
  }
}

void FileWriter::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // The condition is checked before sleeping, so a Commit made during the last write is not
    // missed.
    wake_.wait(lock, [this] { return stopping_ || Busy(); });
    if (!Busy()) return;  // stopping, and everything committed is written
    // Write and TakeCommitted lock the mutex themselves; holding it here would deadlock.
    lock.unlock();
    Write(TakeCommitted());
    lock.lock();
    done_.notify_all();
  }
}

}  // namespace eg
